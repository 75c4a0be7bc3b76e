/*
 * Maps achievement names to entries of the preference store, with progress as a float and flags as
 * 1 or 0. The accessors keep no copy of their own, so each read goes to the store.
 */
#include "achievements/game_data.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/store/prefs.h"

namespace game {

void GameData::Awake() {
    if (Instance && Instance.Get() != this) return;  // the first one wins
    Instance = this;
}

float GameData::GetAchievementProgressData(std::string_view name) { return store::Prefs::GetFloat(name, 0); }

void GameData::SetAchievementProgressData(std::string_view name, float prograss) {
    store::Prefs::SetFloat(name, prograss);
}

bool GameData::GetAchievemenIsUnlock(std::string_view name) {
    // GoldFree is looked up as GoldFreeunlock, apart from the progress kept under the bare key.
    return store::Prefs::GetInt(std::string(name) + "unlock", 0) == 1;
}

void GameData::SetAchievemenIsUnlock(std::string_view name, bool value) {
    store::Prefs::SetInt(std::string(name) + "unlock", value ? 1 : 0);
}

// No prefix is added here: a caller passing the bare key would name the progress entry.
bool GameData::GetAchievemenClaim(std::string_view name) { return store::Prefs::GetInt(name, 0) == 1; }

void GameData::SetAchievemenClaim(std::string_view name, bool value) { store::Prefs::SetInt(name, value ? 1 : 0); }

}  // namespace game
