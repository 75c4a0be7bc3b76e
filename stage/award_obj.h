// The award panel after the contest: three rating bars fill (1.5 s) and show their
// percentages together when the fitness bar is full; fitness and style above 0.7 add
// 20 to "SilverStar" and "GoldStar" at once; a score counter rolls random digits
// (25 of them, 0.1 s each, counted in single precision as 0.04 steps to 1), stops on
// the contest score (5 to 9) with a completion effect, and Next grows in 3.6 s after
// the panel opened. Next loads the final scene and shows the banner.
//
// The score outlives the stage scene in a plain static record, read by the final scene.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/text.h"

namespace game {

struct AwardRecord {
    int ScoreNum = 0;
    bool awarded = false;  // an award has run in this app run
};

class AwardObj : public engine::Component {
public:
    static inline engine::Ref<AwardObj> instance;
    static inline AwardRecord record;

    static constexpr float kRating = 0.7f;  // above it a rating earns its achievement
    static constexpr float kFill = 1.5f;
    static constexpr float kStep = 0.04f;
    static constexpr float kDigit = 0.1f;

    engine::Ref<present::Image> StyleBar, BalletBar, FitnessBar;
    engine::Ref<present::Text> StyleTxt, BalletTxt, FitTxt;
    float StyleVal = 0, BalletVal = 0, FitVal = 0;
    engine::Ref<present::Text> Score;
    int ScoreNum = 0;
    float count = 0;
    engine::Ref<engine::GameObject> NextBtn;

    void OnEnable() override;
    void NextClick();
    // Fitness above 0.7 adds 20 to "SilverStar", style above 0.7 to "GoldStar".
    void AddRatingAchievements();

    // value x 100 rounded to the nearest integer, halves to even, and " %".
    static std::string Percent(float value);
    // Tests start each case without an award; the game never calls this.
    static void ResetForTests() { record = {}; }

private:
    engine::Task Award();
};

}  // namespace game
