/*
 * Computes a row's bar from the stored progress and switches the row to its finished look. The
 * panel sets key and targetP before it calls SetProgressBar; ClaimBtn reuses ShowComplete.
 */
#include "achievements/achievement_item.h"

#include <algorithm>

#include "achievements/game_data.h"
#include "achievements/global_constant.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/ui_tweens.h"

namespace game {

void AchievementItem::Start() { SetProgressBar(); }

void AchievementItem::SetProgressBar() {
    currentp = GameData::GetAchievementProgressData(key);
    // Held within 0 to 1: 15 of 20 fills 0.75, 30 of 20 fills 1. A target of 0 or less skips the
    // division and gives a full bar.
    if (auto* bar = progressSlider.Get()) bar->fillAmount = targetP > 0 ? std::clamp(currentp / targetP, 0.f, 1.f) : 1;
}

void AchievementItem::ShowComplete() {
    if (auto* icon = achevmenticon.Get()) {
        icon->SetActive(true);
        if (auto* rect = icon->GetComponent<present::RectTransform>()) present::TweenAnchoredX(*rect, kIconDoneX, kIconSlide);
    }
    if (auto* o = FillBAr.Get()) o->SetActive(false);
    if (auto* o = BakBar.Get()) o->SetActive(false);
}

void AchievementItem::ClaimBtn() {
    if (auto* o = claimBtn.Get()) o->SetActive(false);
    if (auto* o = claimedImage.Get()) o->SetActive(true);
    ShowComplete();
    // A claim takes one off the badge, but the badge never shows a negative count.
    GlobalConstant::notificationCount = std::max(0, GlobalConstant::notificationCount - 1);
    // The flag's name is built from the displayed text, so it matches the one InitaiteAchivement
    // writes only while that text equals the achievement's Name.
    GameData::SetAchievemenClaim("is" + (name ? name->text : std::string()), true);
}

}  // namespace game
