/*
 * Keeps progress in the preferences store; a missing key reads as 0, so only a level above 0
 * creates it.
 */
#include "core/level_keys.h"

#include "platform/store/prefs.h"

namespace game {

namespace levels {

void Raise(const char* key, int level) {
    if (store::Prefs::GetInt(key, 0) < level) store::Prefs::SetInt(key, level);
}

int Get(const char* key) { return store::Prefs::GetInt(key, 0); }

}  // namespace levels

}  // namespace game
