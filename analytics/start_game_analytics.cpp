/*
 * Requests analytics initialisation once the component starts, and keeps no state.
 */
#include "analytics/start_game_analytics.h"

#include "platform/services/analytics_service.h"

namespace game {

void StartGameAnalytics::Start() { services::Analytics::RequestInitialisation(); }

}  // namespace game
