// Where achievement progress lives: the preference store. Its object survives every
// scene load; the first GameData created is `Instance`, a later copy steps aside.
// The operations only touch the store, so they work with or without an instance.
//
//   progress   key = the achievement key        float, 0 when absent
//   unlocked   key = key + "unlock"              int 1 / 0 (absent reads 0)
//   claimed    key = the name passed in          int 1 / 0 (callers pass "is" + name)
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace game {

class GameData : public engine::Component {
public:
    static inline engine::Ref<GameData> Instance;

    void Awake() override;

    static float GetAchievementProgressData(std::string_view name);
    static void SetAchievementProgressData(std::string_view name, float prograss);
    static bool GetAchievemenIsUnlock(std::string_view name);
    static void SetAchievemenIsUnlock(std::string_view name, bool value);
    static bool GetAchievemenClaim(std::string_view name);
    static void SetAchievemenClaim(std::string_view name, bool value);
};

}  // namespace game
