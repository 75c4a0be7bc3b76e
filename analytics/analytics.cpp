/*
 * Passes the start request on to the analytics service, nothing more.
 */
#include "analytics/analytics.h"

#include "platform/services/analytics_service.h"

namespace game {

namespace analytics {
void StartServices() { services::Analytics::RequestInitialisation(); }
}  // namespace analytics

}  // namespace game
