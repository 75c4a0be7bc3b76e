// The analytics services. Until they are wired in, starting them is only logged.
#pragma once

namespace analytics {
void StartServices();
}
