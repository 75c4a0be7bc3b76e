// Animators on a small figure stepped on the fixed clock: triggers, keyframes on the
// bones, time scale, clip lengths and missing bones.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/present/animator/animator.h"

using engine::GameObject;
using engine::Time;
using engine::Transform;
using namespace present;

namespace {

// Steps an engine in frames of 1/60 s and reads the bone transforms back to check what an Animator
// does. The fixture builds a figure, Use() gives it a controller and takes one step to bind it,
// and the tests then set triggers and count frames. The frame that takes a trigger enters the new
// state at time 0, so reaching half a second takes 31 frames, not 30. Rotation and position curves
// add to a bone's rest pose, which is why the expected values start from the numbers in SetUp.
constexpr float kEps = 1e-3f;

// A one-second move of three bones, linear so mid values are exact.
AnimationClipPtr Raise(bool loop) {
    auto c = std::make_shared<AnimationClip>(
        AnimationClip{.name = "Raise", .duration = 1, .loop = loop});
    // Keys are pairs of time and value. Halfway, at 0.5 s, the arm has turned 45 degrees, the hip
    // has risen 0.5 and the spine is at scale 1.5.
    c->Rotation("arm_left", {{0, 0}, {1, 90}}, Interpolation::Linear)
        .Position("hip", {{0, {0, 0}}, {1, {0, 1}}}, Interpolation::Linear)
        .Scale("spine", {{0, {1, 1}}, {1, {2, 2}}}, Interpolation::Linear);
    return c;
}

// A clip without curves moves no bone, so a state that plays it shows the rest pose.
AnimationClipPtr Still() {
    return std::make_shared<AnimationClip>(AnimationClip{.name = "Still", .duration = 1});
}

// The engine is a member, so it exists before SetUp creates the first object, and gtest builds a
// new fixture for each test.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        figure = GameObject::Create("Figure");
        // The bones form a chain, figure to hip to spine to arm, and carry the names that the
        // curves in Raise() use.
        hip = &GameObject::Create("hip", &figure->transform())->transform();
        // A rest position away from zero shows whether a curve adds or replaces: the hip must go
        // from 2 to 3, not from 0 to 1.
        hip->SetLocalPosition({0, 2, 5});
        spine = &GameObject::Create("spine", hip)->transform();
        arm = &GameObject::Create("arm_left", spine)->transform();
        // With 10 degrees at rest, the end of the 90 degree curve reads 100.
        arm->SetLocalRotation(10);
        animator = figure->AddComponent<Animator>();
    }
    // Idle (default) and Raise, entered from any state on "Raise"; more from `extra`.
    void Use(AnimatorState raise, std::vector<AnimatorTransition> extra = {}) {
        auto c = std::make_shared<AnimatorController>();
        // Idle is added first, and nothing else marks it as the default state.
        c->AddState({.name = "Idle", .clip = Still()}).AddState(std::move(raise));
        c->AddTransition({.trigger = "Raise", .to = "Raise"});
        for (auto& t : extra) c->AddTransition(std::move(t));
        // Use may be called again within a test, as the clip duration test does for its rows; the
        // new controller replaces the old one.
        animator->SetController(c);
        engine.Step(kDt);  // binds the bones and enters Idle
    }
    void Frames(int n) { engine.StepFrames(n, kDt); }

    static constexpr float kDt = 1.f / 60;
    engine::Engine engine;
    GameObject* figure = nullptr;
    Transform *hip = nullptr, *spine = nullptr, *arm = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysTheClipOntoTheBonesFromTheirRestPose) {
    Use({.name = "Raise", .clip = Raise(false)});
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("Raise");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Raise");
    EXPECT_FALSE(animator->IsTriggerSet("Raise"));  // taken by the transition
    struct Sample {
        int frames;  // stepped since the last sample
        float rotation, hipY, scale;
    } samples[] = {{0, 10, 2, 1}, {30, 55, 2.5f, 1.5f}, {30, 100, 3, 2}};
    // The frame counts add up to 0, 30 and 60, which is 0, 0.5 and 1 s into the clip. At 0.5 s the
    // arm reads 10 + 45 = 55 and the hip 2 + 0.5 = 2.5.
    for (const Sample& s : samples) {
        Frames(s.frames);
        SCOPED_TRACE(animator->stateTime());
        EXPECT_NEAR(arm->localRotation(), s.rotation, kEps);
        EXPECT_NEAR(hip->localPosition().y, s.hipY, kEps);
        EXPECT_NEAR(hip->localPosition().z, 5, kEps);  // depth is not animated
        EXPECT_NEAR(spine->localScale().x, s.scale, kEps);
    }
}

TEST_F(AnimatorTest, UnknownTriggerIsIgnored) {
    Use({.name = "Raise", .clip = Raise(false)});
    animator->SetTrigger("Jump");
    Frames(10);
    // No transition uses Jump, so it does not stay pending the way a known trigger does.
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(arm->localRotation(), 10, kEps);
}

TEST_F(AnimatorTest, TriggerFromAGivenStateWaitsForThatState) {
    Use({.name = "Raise", .clip = Raise(true)},
        {{.from = "Raise", .trigger = "Lower", .to = "Idle"}});
    animator->SetTrigger("Lower");
    Frames(5);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // Lower leads out of Raise alone. Set during Idle it stays pending and is not lost.
    EXPECT_TRUE(animator->IsTriggerSet("Lower"));
    // Left pending, Lower would send the figure back to Idle soon after Raise begins.
    animator->ResetTrigger("Lower");
    animator->SetTrigger("Raise");
    // One frame enters Raise and 29 play it, so the bones are well away from rest when Lower is
    // set again.
    Frames(30);
    animator->SetTrigger("Lower");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(arm->localRotation(), 10, kEps);  // bones the new clip leaves go back to rest
    EXPECT_NEAR(spine->localScale().y, 1, kEps);
}

TEST_F(AnimatorTest, ZeroTimeScaleFreezesTheFigureAndSpeedScalesIt) {
    Use({.name = "Raise", .clip = Raise(false)});
    animator->SetTrigger("Raise");
    Frames(16);  // entered, then a quarter second
    float before = arm->localRotation();
    Time::timeScale = 0;
    Frames(60);
    EXPECT_NEAR(arm->localRotation(), before, kEps);
    EXPECT_NEAR(animator->stateTime(), 0.25f, kEps);
    // The time scale is shared by the whole program, so it has to go back to 1 before frames count
    // again.
    Time::timeScale = 1;
    animator->speed = 2;
    Frames(15);
    // 15 frames at double speed add 0.5 s to the 0.25 s already played. The clip lasts one second,
    // so seconds and normalized time agree at 0.75.
    EXPECT_NEAR(animator->normalizedTime(), 0.75f, kEps);
    EXPECT_NEAR(arm->localRotation(), 10 + 0.75f * 90, kEps);
}

TEST_F(AnimatorTest, ClipDurationIsRespected) {
    struct Case {
        const char* what;
        bool loop, exitToDefault;
        const char* state;  // after 1.25 s
        // At 1.25 s the looping clip is 0.25 s into its second round, 10 + 22.5 = 32.5 degrees. A
        // one-shot stays at 100, or goes back to the rest value of 10 once Idle takes over.
        float rotation;
    } cases[] = {
        {"looping wraps", true, false, "Raise", 10 + 0.25f * 90},
        {"one-shot holds its end", false, false, "Raise", 100},
        {"one-shot returns to default", false, true, "Idle", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Use({.name = "Raise", .clip = Raise(c.loop), .exitToDefault = c.exitToDefault});
        animator->SetTrigger("Raise");
        // One frame to enter the state, then 75 frames of 1/60 s make 1.25 s.
        Frames(1 + 75);
        EXPECT_EQ(animator->currentStateName(), c.state);
        EXPECT_NEAR(arm->localRotation(), c.rotation, 0.01f);
    }
}

TEST_F(AnimatorTest, MissingBonesAreReportedOnceAndSkipped) {
    // The log history is shared, so older lines must go before this test searches it.
    engine::Log::ClearHistory();
    auto* empty = GameObject::Create("Empty")->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({.name = "Idle", .clip = Still()}).AddState({.name = "Raise", .clip = Raise(true)});
    controller->AddTransition({.trigger = "Raise", .to = "Raise"});
    empty->SetController(controller);
    empty->SetTrigger("Raise");
    engine.StepSeconds(1);
    EXPECT_EQ(empty->boundBones(), 0);
    // The states advance even though no bone was found.
    EXPECT_EQ(empty->currentStateName(), "Raise");
    EXPECT_TRUE(engine::Log::Contains("Animator: 'Empty' has no bone 'arm_left', 'hip', 'spine'"));

    // A bone destroyed while it is animated is simply left out.
    Use({.name = "Raise", .clip = Raise(true)});
    animator->SetTrigger("Raise");
    // Destroyed after binding, so the animator has already seen this bone. `arm` must not be used
    // from here on.
    GameObject::Destroy(&arm->gameObject());
    Frames(31);
    EXPECT_EQ(animator->currentStateName(), "Raise");
    EXPECT_NEAR(hip->localPosition().y, 2.5f, kEps);
}

TEST_F(AnimatorTest, AllEnabledAnimatorsStepAndDisabledOnesRest) {
    Use({.name = "Raise", .clip = Raise(true)});
    auto* second = GameObject::Create("Second");
    auto* bone = &GameObject::Create("arm_left", &second->transform())->transform();
    auto* other = second->AddComponent<Animator>();
    // Both animators use the same controller object but keep their own state and time.
    other->SetController(animator->controller());
    animator->SetTrigger("Raise");
    other->SetTrigger("Raise");
    Frames(2);  // the second binds one frame later
    Frames(30);
    // The first animator enters Raise in frame 1 and the second in frame 2, so after 32 frames
    // they stand at 31/60 s and 30/60 s. The second bone rests at 0 and therefore reads 45.
    EXPECT_NEAR(animator->stateTime(), 0.5f + 1 * kDt, kEps);
    EXPECT_NEAR(bone->localRotation(), 45, kEps);
    other->SetEnabled(false);
    Frames(30);
    EXPECT_NEAR(bone->localRotation(), 45, kEps);
    // stateTime keeps growing past the length of a looping clip; it is not wrapped.
    EXPECT_NEAR(animator->stateTime(), 1 + kDt, kEps);
}

}  // namespace
