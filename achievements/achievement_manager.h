// The achievement panel: every row rebuilt from the list on each opening, and the
// per-run table (keys, names, targets) that AchievementUpdater::Add looks targets up
// in, filled by the first opening or by the first Add, whichever comes first.
//
// Opening the panel clears the badge (GlobalConstant::notificationCount = 0). Rows are
// scene objects given by the scene, one per achievement, reused: opening the panel
// creates no objects.
#pragma once

#include <string>
#include <vector>

#include "achievements/achievement.h"
#include "achievements/achievement_item.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace game {

class AchievementManager : public engine::Component {
public:
    static inline engine::Ref<AchievementManager> instance;

    std::vector<Achievement> Achievements;
    std::vector<engine::Ref<engine::GameObject>> achievementsRows;
    engine::Ref<engine::GameObject> achivementContainer;  // optional parent of the rows
    std::vector<engine::Ref<engine::GameObject>> AchivementObjGenrated;

    static inline std::vector<std::string> achivementKeys;
    static inline std::vector<std::string> achivementName;
    static inline std::vector<float> achivementTargetPrograss;
    static inline bool getAllTargetProcess = false;

    engine::Ref<AchievementItem> itemInfo;

    void OnEnable() override;
    void InitaiteAchivement();
    void Close();

    // Fills the table from `Achievements` once per run (no-op when filled).
    void FillTable();
    // The position of `key` in the table, or -1.
    static int IndexOf(std::string_view key);
    // Tests start each case with an empty table; the game never calls this.
    static void ResetForTests();
};

}  // namespace game
