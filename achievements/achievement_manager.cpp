/*
 * Rebuilds the panel from the Achievements list on each enable. InitaiteAchivement hides the rows
 * of the last build, makes sure the lookup table is filled, then pairs each achievement with the
 * row at the same position and writes its texts, icon and bar from the stored progress. The table
 * is static, so AchievementUpdater can search it through IndexOf while the panel is closed.
 */
#include "achievements/achievement_manager.h"

#include <algorithm>

#include "achievements/game_data.h"
#include "achievements/global_constant.h"
#include "achievements/number_text.h"
#include "platform/engine/log.h"

namespace game {

void AchievementManager::OnEnable() {
    if (!instance) instance = this;
    InitaiteAchivement();
}

void AchievementManager::FillTable() {
    // The three vectors share one index, so they must grow together. The flag keeps a second pass
    // from appending duplicates; it also means that a later change to Achievements does not reach
    // the table.
    if (getAllTargetProcess) return;
    for (const Achievement& a : Achievements) {
        achivementTargetPrograss.push_back(a.TargetProgress);
        achivementName.push_back(a.Name);
        achivementKeys.push_back(a.Key);
    }
    getAllTargetProcess = true;
}

int AchievementManager::IndexOf(std::string_view key) {
    // With keys A and B, a search for B gives 1 and one for C gives -1; of duplicate keys the
    // first wins.
    auto it = std::find(achivementKeys.begin(), achivementKeys.end(), key);
    return it == achivementKeys.end() ? -1 : int(it - achivementKeys.begin());
}

void AchievementManager::InitaiteAchivement() {
    for (auto& row : AchivementObjGenrated)
        if (auto* o = row.Get()) o->SetActive(false);
    AchivementObjGenrated.clear();

    FillTable();
    for (size_t k = 0; k < Achievements.size(); ++k) {
        const Achievement& a = Achievements[k];
        engine::GameObject* row = k < achievementsRows.size() ? achievementsRows[k].Get() : nullptr;
        if (!row) {
            engine::Log::Warn("Achievements: no row for {}", a.Key);
            continue;
        }
        row->SetActive(true);
        // Recorded before the component check, so a row without an AchievementItem is still hidden
        // on the next opening.
        AchivementObjGenrated.emplace_back(row);
        auto* item = row->GetComponent<AchievementItem>();
        if (!item) continue;
        itemInfo = item;
        if (auto* t = item->name.Get()) t->SetText(a.Name);
        item->key = a.Key;
        if (auto* t = item->Description.Get()) t->SetText(a.Description);
        item->targetP = a.TargetProgress;
        item->SetProgressBar();

        const float stored = GameData::GetAchievementProgressData(a.Key);
        if (stored >= a.TargetProgress) {
            if (auto* icon = item->image.Get()) icon->sprite = a.IconComplete;
            // Opening the panel is enough to mark a completed achievement as claimed; no call of
            // ClaimBtn is needed.
            GameData::SetAchievemenClaim("is" + a.Name, true);
            item->ShowComplete();
            // Shows the target instead of the stored value, so 25 of 20 reads 20.
            if (auto* t = item->curentProgress.Get()) t->SetText(GeneralNumber(a.TargetProgress));
        } else {
            if (auto* o = item->rewardImage.Get()) o->SetActive(true);
            if (auto* icon = item->image.Get()) icon->sprite = a.IconIncomplete;
            if (auto* t = item->curentProgress.Get()) t->SetText(GeneralNumber(stored));
        }
        if (auto* t = item->target.Get()) t->SetText(GeneralNumber(a.TargetProgress));
        if (auto* t = item->rewardText.Get()) t->SetText(std::to_string(a.RewardPoints));
        item->currentp = stored;
        if (auto* parent = achivementContainer.Get())
            if (row->transform().parent() != &parent->transform()) row->transform().SetParent(&parent->transform(), false);
    }
    GlobalConstant::notificationCount = 0;
}

void AchievementManager::Close() { gameObject().SetActive(false); }

void AchievementManager::ResetForTests() {
    achivementKeys.clear();
    achivementName.clear();
    achivementTargetPrograss.clear();
    getAllTargetProcess = false;
    instance = {};
}

}  // namespace game
