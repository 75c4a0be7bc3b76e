/*
 * Runs what the two buttons trigger: Next shows its objects at once and leaves the scene later
 * through Nee, Home leaves directly.
 */
#include "core/next_btn_obj.h"
#include "core/scene_names.h"

#include "achievements/achievement_updater.h"
#include "ads/assign_ad_ids.h"
#include "core/char_selection_obj.h"
#include "platform/engine/scene_manager.h"

namespace game {

void NextBtnObj::NextClick() {
    if (auto* panel = FinalPanel.Get()) panel->SetActive(true);
    Invoke([this] { Nee(); }, kNeeDelay);
    if (auto* ad = AdsPrefa.Get()) ad->SetActive(true);
}

void NextBtnObj::Nee() {
    AchievementUpdater::AddIfAny(kTrophy, kTrophyProgress);
    // In front of `::` the name SceneName means the struct of scene names, not the member string
    // that HomeBtn loads.
    engine::SceneManager::LoadScene(CharSelectionObj::record.Male_Bool ? SceneName::MaleHub : SceneName::FemaleHub);
}

void NextBtnObj::HomeBtn() {
    engine::SceneManager::LoadScene(SceneName);
    AssignAdIds::ShowBannerIfAny();
}

}  // namespace game
