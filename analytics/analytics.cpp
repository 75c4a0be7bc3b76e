#include "analytics/analytics.h"

#include "platform/engine/log.h"

namespace game {

namespace analytics {
void StartServices() { engine::Log::Debug("Analytics: services started"); }
}  // namespace analytics

}  // namespace game
