// The analytics services. Until they are wired in, starting them is only logged.
#pragma once

namespace game {

namespace analytics {
void StartServices();
}

}  // namespace game
