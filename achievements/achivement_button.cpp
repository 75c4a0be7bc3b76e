#include "achievements/achivement_button.h"

#include <string>

#include "achievements/achievement_updater.h"
#include "achievements/global_constant.h"

namespace game {

void AchivementButton::Start() { ShowBadge(); }

void AchivementButton::Update() { ShowBadge(); }

void AchivementButton::ShowBadge() {
    const int n = GlobalConstant::notificationCount;
    if (auto* circle = notificationCircle.Get()) circle->SetActive(n != 0);
    // The text is set only when the number changes, so its texture is not rebuilt each frame.
    if (n != shown_)
        if (auto* t = notificationCircleText.Get()) {
            t->SetText(std::to_string(n));
            shown_ = n;
        }
}

void AchivementButton::LevelUp() { AchievementUpdater::AddIfAny(kLevelUpKey, kLevelUpAmount); }

}  // namespace game
