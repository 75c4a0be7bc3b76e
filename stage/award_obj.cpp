/*
 * Draws three ratings and a contest score at random and plays them out on the award panel.
 * OnEnable starts the Award coroutine, which draws the ratings first because the bars, the texts
 * and the achievements all read them. The score goes into the static record before the last wait,
 * and NextClick then leaves the scene.
 */
#include "stage/award_obj.h"

#include <cmath>

#include <fmt/format.h>

#include "achievements/achievement_updater.h"
#include "ads/assign_ad_ids.h"
#include "core/scene_names.h"
#include "core/sound_manager_obj.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/ui/ui_tweens.h"

namespace game {

std::string AwardObj::Percent(float value) {
    // rint rounds halves to the even neighbour in the default rounding mode.
    return fmt::format("{} %", int(std::rint(value * 100.f)));
}

void AwardObj::OnEnable() {
    instance = this;
    // The rolling loop in Award runs only while count is below 1, so each opening of the panel
    // must start from 0.
    count = 0;
    StartCoroutine(Award(), "Award");
}

engine::Task AwardObj::Award() {
    StyleVal = engine::Random::Range(0.5f, 1.f);
    BalletVal = engine::Random::Range(0.5f, 1.f);
    FitVal = engine::Random::Range(0.5f, 1.f);
    if (auto* bar = StyleBar.Get()) present::TweenFill(*bar, StyleVal, kFill);
    if (auto* bar = BalletBar.Get()) present::TweenFill(*bar, BalletVal, kFill);
    if (auto* bar = FitnessBar.Get()) {
        // The callback runs 1.5 s later, so it goes through a Ref and does nothing if the panel is
        // gone by then.
        engine::Ref<AwardObj> self = this;
        present::TweenFill(*bar, FitVal, kFill).OnComplete([self] {
            AwardObj* a = self.Get();
            if (!a) return;
            if (auto* t = a->StyleTxt.Get()) t->SetText(Percent(a->StyleVal));
            if (auto* t = a->BalletTxt.Get()) t->SetText(Percent(a->BalletVal));
            if (auto* t = a->FitTxt.Get()) t->SetText(Percent(a->FitVal));
        });
    }
    AddRatingAchievements();

    while (count < 1) {
        count += kStep;
        co_await engine::Wait(kDigit);
        if (auto* t = Score.Get()) t->SetText(std::to_string(engine::Random::Range(0, 10)));
    }
    co_await engine::Wait(kDigit);

    // The upper bound is exclusive, so 10 is never drawn.
    ScoreNum = engine::Random::Range(5, 10);
    record = {.ScoreNum = ScoreNum, .awarded = true};
    engine::Log::Info("Stage: contest score {}", ScoreNum);
    if (auto* t = Score.Get()) t->SetText(std::to_string(ScoreNum));
    SoundManagerObj::PlayCompletion();
    co_await engine::Wait(1);
    if (auto* next = NextBtn.Get()) engine::Tween::Scale(next, 1.f, 0.2f);
}

void AwardObj::AddRatingAchievements() {
    // The comparison is strict: a rating of exactly kRating earns nothing. BalletVal has no
    // achievement.
    if (FitVal > kRating) AchievementUpdater::AddIfAny("SilverStar", 20);
    if (StyleVal > kRating) AchievementUpdater::AddIfAny("GoldStar", 20);
}

void AwardObj::NextClick() {
    engine::SceneManager::LoadScene(SceneName::FinalScene);
    AssignAdIds::ShowBannerIfAny();
}

}  // namespace game
