/*
 * Copies ShowLogs into the global log switch once, at Start.
 */
#include "ads/disable_logs.h"

#include "platform/engine/log.h"

namespace game {

void DisableLogs::Start() { engine::Log::SetEnabled(ShowLogs); }

}  // namespace game
