/*
 * Sets up the podium from two static records that outlive their scenes: the character choice and
 * the award. Start shows the chosen figure first, because the placing step moves whatever CharObj
 * holds. PlacingFor turns the score into places, a trophy and an achievement, and Final opens the
 * closing panel later.
 */
#include "stage/final_obj.h"

#include "achievements/achievement_updater.h"
#include "core/char_selection_obj.h"
#include "core/sound_manager_obj.h"
#include "platform/engine/log.h"
#include "platform/engine/tween.h"
#include "stage/award_obj.h"

namespace game {

using engine::GameObject;

FinalObj::Placing FinalObj::PlacingFor(int score) {
    // Tested from the top down, so any score below 7 takes the last row. A score of 8 gives {1, 2,
    // 3, 1}: Trophies[1], player on Pos2, CmpChar1 on Pos3, CmpChar2 on Pos1.
    if (score >= 9) return {0, 1, 3, 2, "GoldTrophy"};
    if (score >= 7) return {1, 2, 3, 1, "SilverTrophy"};
    return {2, 3, 1, 2, "BronzeStar"};
}

void FinalObj::Start() {
    const CharacterChoice& choice = CharSelectionObj::record;
    const bool girl = choice.Female_Bool;
    const auto& figures = girl ? F_Allchar : M_Allchar;
    if (choice.SelectedChar >= 0 && size_t(choice.SelectedChar) < figures.size())
        if (GameObject* figure = figures[size_t(choice.SelectedChar)].Get()) {
            figure->SetActive(true);
            CharObj = figure;
        }
    if (auto* parent = (girl ? FemaleParent : MaleParent).Get()) parent->SetActive(true);

    // Scheduled before the early return below, so the panel does not depend on an award.
    Invoke([this] { Final(); }, kFinalDelay);
    if (!AwardObj::record.awarded) {
        engine::Log::Info("Stage: no award in this run; the podium stays empty");
        return;
    }

    const Placing p = PlacingFor(AwardObj::record.ScoreNum);
    engine::Log::Info("Stage: score {}, the player takes place {}", AwardObj::record.ScoreNum, p.player);
    auto place = [this](const engine::Ref<GameObject>& who, int at) {
        GameObject* o = who.Get();
        GameObject* spot = (at == 1 ? Pos1 : at == 2 ? Pos2 : Pos3).Get();
        if (!o || !spot) return;
        o->transform().SetParent(&spot->transform(), false);
        // Zeroed after the reparenting, so that it counts from the podium spot and not from the
        // old parent.
        o->transform().SetLocalPosition({0, 0, 0});
    };
    place(CharObj, p.player);
    place(CmpChar1, p.cmp1);
    place(CmpChar2, p.cmp2);
    if (GameObject* trophy = Trophies[size_t(p.trophy)].Get())
        engine::Tween::LocalJump(trophy, trophy->transform().localPosition(), kJumpPower, 1, kJumpTime).Loops(-1);
    AchievementUpdater::AddIfAny(p.achievement, 20);
}

void FinalObj::Final() {
    if (auto* panel = FinalPanel.Get()) panel->SetActive(true);
    SoundManagerObj::PlayCompletion();
}

}  // namespace game
