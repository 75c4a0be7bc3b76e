// Starting the analytics services (the splash asks at its start).
#pragma once

namespace game {

namespace analytics {
void StartServices();
}

}  // namespace game
