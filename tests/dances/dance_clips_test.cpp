// The ready dance motions on a figure with the character bones: whole beats, only the
// character's bones, each move played and back to Idle.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "dances/dance_clips.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/present/animator/animator.h"

using engine::GameObject;
using namespace present;
namespace dances = game::dances;

namespace {

TEST(DanceClips, EveryMoveDancesOnTheCharacterBonesAndReturnsToIdle) {
    engine::Engine engine;
    auto* figure = GameObject::Create("Girl");
    const std::set<std::string> boneNames{"hip",       "spine",    "head",     "arm_left",
                                          "arm_right", "leg_left", "leg_right"};
    for (const std::string& b : boneNames) GameObject::Create(b, &figure->transform());
    auto* animator = figure->AddComponent<Animator>();
    auto controller = dances::CharacterController();
    animator->SetController(controller);
    engine.Step(1.f / 60);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(animator->boundBones(), 7);

    for (const AnimatorState& s : controller->states()) {
        SCOPED_TRACE(s.name);
        float beats = s.clip->duration / dances::kBeat;
        EXPECT_NEAR(beats, std::round(beats), 1e-4f);  // whole beats of the dance music
        for (const AnimationTrack& t : s.clip->tracks)
            EXPECT_TRUE(boneNames.count(t.bone)) << t.bone;
        if (s.name == "Idle") continue;
        animator->SetTrigger(s.name);
        engine.StepSeconds(s.clip->duration / 2);
        EXPECT_EQ(animator->currentStateName(), s.name);
        animator->SetTrigger(s.name);  // re-firing the playing move waits for its end
        engine.StepSeconds(s.clip->duration / 2 + 0.05f);
        EXPECT_EQ(animator->currentStateName(), s.name);
        EXPECT_LT(animator->stateTime(), 0.1f);
        animator->ResetTrigger(s.name);
        engine.StepSeconds(s.clip->duration + 0.05f);
        EXPECT_EQ(animator->currentStateName(), "Idle");
    }
}

// A figure's width never reaches zero in any move, so it never vanishes for a frame
// (the turn of Dance3 flips over its narrowest point instead of through nothing).
TEST(DanceClips, NoMoveScalesTheFigureToNothing) {
    const auto controller = dances::CharacterController();
    for (const AnimatorState& s : controller->states())
        for (const AnimationTrack& t : s.clip->tracks) {
            if (t.channel != AnimChannel::ScaleX && t.channel != AnimChannel::ScaleY) continue;
            for (float at = 0; at <= s.clip->duration; at += 1.f / 600)
                ASSERT_GE(std::fabs(t.Evaluate(at)), 0.1f) << s.name << " " << t.bone << " at " << at << " s";
        }
}

}  // namespace
