// Tweens: eases, timing on the fixed clock, loops, time modes, lifetime with the
// target, kills, callbacks and the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/engine/ease.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/engine/scene_manager.h"

namespace engine {
// googletest finds PrintTo through the namespace of its argument, so it must stay in engine.
// Failed comparisons then print coordinates.
void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

using namespace engine;

namespace {

// A stand-in for a presentation component with a float channel.
struct Fader : Component {
    // Differs from the 0.5 that the value test sets, so a start value that was assumed instead of
    // read would show.
    float alpha = 1;
    // The setter and getter get a plain Object and cast it unchecked, so the handle given along
    // with them must be a Fader's. Only v[0] is touched because the tween has one channel.
    static void Set(Object* o, const float* v) { static_cast<Fader*>(o)->alpha = v[0]; }
    static void Get(const Object* o, float* v) { v[0] = static_cast<const Fader*>(o)->alpha; }
};

class Tweens : public ::testing::Test {
protected:
    // Members are built in this order: the engine has to exist before the object is created in it,
    // and the last two are references into what comes before them.
    Engine engine;
    GameObject* obj = GameObject::Create("Target");
    Transform& t = obj->transform();
    TweenEngine& pool = engine.tweens();
};

}  // namespace

// --- eases ------------------------------------------------------------------------

TEST(Eases, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = Ease(i);
        SCOPED_TRACE(EaseName(e));
        // Compared exactly, not nearly: a curve that stopped at 0.999 would leave its tween
        // visibly short or make it snap at the end.
        EXPECT_EQ(Evaluate(e, 0.f), 0.f);
        EXPECT_EQ(Evaluate(e, 1.f), 1.f);
        // Roots and powers can turn into NaN or infinity part of the way, which the two ends alone
        // would not show.
        for (float x = 0.01f; x < 1.f; x += 0.01f) EXPECT_TRUE(std::isfinite(Evaluate(e, x)));
    }
}

TEST(Eases, TableAndInlineDispatchAgree) {
    // The step is 1/32, which a float holds exactly, so the 65 samples hit 0, 1 and 1.5 without
    // drift. The range goes beyond both ends so that the two ways also agree outside a normal
    // play.
    for (int i = 0; i < kEaseCount; ++i)
        for (float x = -0.5f; x <= 1.5f; x += 0.03125f) EXPECT_EQ(Evaluate(Ease(i), x), EvaluateInline(Ease(i), x)) << EaseName(Ease(i)) << " at " << x;
}

TEST(Eases, OutIsInMirrored) {
    struct Family {
        Ease in, out;
    };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
        {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
        {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
    };
    for (auto f : families) {
        SCOPED_TRACE(EaseName(f.out));
        // Turning a curve by half a turn swaps in and out. For a quadratic at 0.25, in(0.75) is
        // 0.5625, so out must be 0.4375.
        for (float x = 0.05f; x < 1.f; x += 0.05f)
            EXPECT_NEAR(Evaluate(f.out, x), 1.f - Evaluate(f.in, 1.f - x), 1e-4f);
    }
}

TEST(Eases, OutBackOvershootsAndInOutBounceStaysInRange) {
    float peak = 0;
    for (float x = 0; x <= 1.f; x += 0.01f) {
        peak = std::max(peak, Evaluate(Ease::OutBack, x));
        float b = Evaluate(Ease::InOutBounce, x);
        EXPECT_GE(b, 0.f);
        EXPECT_LE(b, 1.f);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.15f);  // the classic ~10 % overshoot
    // An in-out curve starts slowly: a quarter of the way in, the sine form has covered only about
    // 0.146, and it meets 0.5 in the middle.
    EXPECT_LT(Evaluate(Ease::InOutSine, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutSine, 0.5f), 0.5f);
}

// --- timing -----------------------------------------------------------------------

TEST_F(Tweens, ScaleReachesItsValueExactlyAtItsDuration) {
    bool done = false;
    Tween::Scale(obj, {2, 3, 1}, 0.5f).Ease(Ease::OutBack).OnComplete([&] { done = true; });
    // Half a second is 30 frames at 60 a second, so this stops one short. OutBack is then still
    // slightly above its end value, and only the last frame brings it down to the exact one.
    engine.StepFrames(29);
    EXPECT_NE(t.localScale(), Vector3(2, 3, 1));
    EXPECT_FALSE(done);
    engine.StepFrames(1);
    EXPECT_EQ(t.localScale(), Vector3(2, 3, 1));
    EXPECT_TRUE(done);
    // The finished tween leaves the pool in the same frame in which its callback runs.
    EXPECT_EQ(pool.liveCount(), 0u);
}

TEST_F(Tweens, DelayWaitsAndStartValuesAreReadWhenTheTweenStarts) {
    Tween::LocalMove(obj, {10, 0}, 1.f).Ease(Ease::Linear).Delay(0.5f);
    engine.StepSeconds(0.25f);
    EXPECT_EQ(t.localPosition(), Vector3(0, 0));
    t.SetLocalPosition({4, 0});  // moved during the delay: the tween starts from here
    engine.StepSeconds(0.25f + 0.5f);
    // The last 0.75 s are 0.25 s of remaining delay and half of the play: 4 + (10 - 4) * 0.5 = 7.
    // A start value read at creation would have given 5.
    EXPECT_NEAR(t.localPosition().x, 7.f, 1e-4f);
    engine.StepSeconds(0.5f);
    EXPECT_EQ(t.localPosition(), Vector3(10, 0));
}

TEST_F(Tweens, FromPlacesTheTargetAtOnceAndHoldsItThroughTheDelay) {
    // The scale is already 1, so without From this tween would run from 1 to 1 and show nothing.
    Tween::Scale(obj, 1.f, 0.5f).From(0.f).Delay(1.f);
    EXPECT_EQ(t.localScale(), Vector3(0, 0, 0));
    engine.StepSeconds(0.9f);
    EXPECT_EQ(t.localScale(), Vector3(0, 0, 0));
    // 0.9 + 0.6 s is the delay of 1 s plus the play of 0.5 s, so this step ends exactly on the
    // last frame.
    engine.StepSeconds(0.6f);
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
}

TEST_F(Tweens, LoopTypesEndWhereTheirLastPlayEnds) {
    struct Case {
        LoopType type;
        int loops;
        float endX;
    };
    // An odd number of yoyo plays ends at the far end and an even one back at the start.
    // Incremental starts each play where the last one ended, so three plays of 10 reach 30.
    const Case cases[] = {
        {LoopType::Restart, 3, 10},
        {LoopType::Yoyo, 2, 0},  // there and back
        {LoopType::Yoyo, 3, 10},
        {LoopType::Incremental, 3, 30},
    };
    for (auto c : cases) {
        SCOPED_TRACE(int(c.type) * 10 + c.loops);
        // Each case leaves the target at its own end, and a tween reads its start from the target,
        // so the position must be reset first.
        t.SetLocalPosition({0, 0});
        int completions = 0;
        Tween::LocalMove(obj, {10, 0}, 0.25f).Ease(Ease::InOutQuad).Loops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        // Stops three frames before the end of the last play. With three loops that is 0.7 s, when
        // two plays are over, so a callback fired per play would be caught.
        engine.StepSeconds(0.25f * float(c.loops) - 0.05f);
        EXPECT_EQ(completions, 0);
        engine.StepSeconds(0.05f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(t.localPosition(), Vector3(c.endX, 0));
    }
}

TEST_F(Tweens, YoyoComesBackThroughTheSameValues) {
    Tween::LocalMove(obj, {10, 0}, 0.5f).Ease(Ease::OutCubic).Loops(2, LoopType::Yoyo);
    engine.StepSeconds(0.2f);
    float out = t.localPosition().x;
    engine.StepSeconds(0.6f);  // 0.3 s into the way back mirrors 0.2 s into the way out
    // The way back retraces the same curve instead of easing anew from the far end. OutCubic at
    // 0.4 of a play gives 7.84 both times; easing anew would give about 0.64 here.
    EXPECT_NEAR(t.localPosition().x, out, 1e-4f);
}

TEST_F(Tweens, LeftoverTimeCarriesAcrossLoopEnds) {
    int completions = 0;
    // Steps of 0.1 s do not divide a play of 0.25 s. If the rest were dropped at each loop end,
    // every play would take three steps and the four would need 1.2 s instead of 1.0.
    Tween::LocalMove(obj, {1, 0}, 0.25f).Ease(Ease::Linear).Loops(4).OnComplete([&] { ++completions; });
    engine.StepFrames(3, 0.1f);  // 0.3 s: 0.05 s into the second play
    EXPECT_NEAR(t.localPosition().x, 0.2f, 1e-5f);
    engine.StepFrames(4, 0.1f);  // 0.7 s: 0.2 s into the third
    // Two plays take 0.5 s, which leaves 0.2 of 0.25 s, or 0.8 of the way.
    EXPECT_NEAR(t.localPosition().x, 0.8f, 1e-5f);
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(completions, 0);
    engine.StepFrames(1, 0.1f);  // 1.0 s: four plays, on the dot
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.localPosition(), Vector3(1, 0));
}

TEST_F(Tweens, InfiniteLoopsRunUntilKilled) {
    // A loop count of -1 never completes, so only a kill or the loss of its target ends this
    // tween.
    TweenId spin = Tween::LocalRotate(obj, 360.f, 1.f).Ease(Ease::Linear).Loops(-1, LoopType::Incremental);
    engine.StepSeconds(10.5f);
    EXPECT_TRUE(Tween::IsActive(spin));
    // Ten and a half turns of 360 degrees: the angle adds up and is not wrapped. The tolerance is
    // wide because float error grows with the angle.
    EXPECT_NEAR(t.localRotation(), 3780.f, 0.05f);
    EXPECT_TRUE(Tween::Kill(spin));
    EXPECT_FALSE(Tween::IsActive(spin));
    float at = t.localRotation();
    engine.StepSeconds(1);
    EXPECT_EQ(t.localRotation(), at);
    EXPECT_FALSE(Tween::Kill(spin));  // stale id
}

TEST_F(Tweens, RealTimeRunsAtTimeScaleZeroWhileGameTimeStandsStill) {
    GameObject* other = GameObject::Create("Other");
    Tween::LocalMove(obj, {10, 0}, 0.5f).SetUpdate(true);
    Tween::LocalMove(other, {10, 0}, 0.5f);
    Time::timeScale = 0;
    engine.StepSeconds(1);
    EXPECT_EQ(t.localPosition(), Vector3(10, 0));
    EXPECT_EQ(other->transform().localPosition(), Vector3(0, 0));
    Time::timeScale = 1;
    // The second tween still needs its whole 0.5 s: nothing of the second spent at scale zero was
    // counted for it.
    engine.StepSeconds(0.5f);
    EXPECT_EQ(other->transform().localPosition(), Vector3(10, 0));
}

TEST_F(Tweens, PauseHoldsATweenAndPlayResumesIt) {
    TweenId id = Tween::LocalMove(obj, {10, 0}, 1.f).Ease(Ease::Linear);
    engine.StepSeconds(0.5f);
    Tween::Pause(id);
    EXPECT_TRUE(Tween::IsPaused(id));
    // Longer than the half second left to play, so a tween that ran on would have reached 10 by
    // now.
    engine.StepSeconds(2);
    EXPECT_NEAR(t.localPosition().x, 5.f, 1e-4f);
    Tween::Play(id);
    engine.StepSeconds(0.5f);
    EXPECT_EQ(t.localPosition(), Vector3(10, 0));
    EXPECT_FALSE(Tween::IsActive(id));
}

// --- kinds ------------------------------------------------------------------------

TEST_F(Tweens, JumpHopsAboveTheStraightPathAndLandsExactly) {
    // The parent's offset makes world and local positions differ by 100, so a jump that mixed up
    // the two would land in the wrong place.
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({100, 0});
    t.SetParent(&parent->transform());
    t.SetPosition({100, 0});
    Tween::Jump(obj, {200, 0}, 50, 2, 1.f).Ease(Ease::Linear);
    engine.StepSeconds(0.25f);  // top of the first hop
    // Two hops in 1 s take 0.5 s each, with the top halfway through. The path itself has covered a
    // quarter of the 100 units, so x is 125.
    EXPECT_NEAR(t.position().x, 125.f, 1e-3f);
    EXPECT_NEAR(t.position().y, 50.f, 1e-3f);
    engine.StepSeconds(0.25f);  // between the hops
    EXPECT_NEAR(t.position().y, 0.f, 1e-3f);
    engine.StepSeconds(0.5f);
    EXPECT_EQ(t.position(), Vector3(200, 0));
    // The target was given in world space: 200 less the parent's 100.
    EXPECT_EQ(t.localPosition(), Vector3(100, 0));
}

TEST_F(Tweens, ValueTweenReadsItsStartThroughTheGetterAndWritesThroughTheSetter) {
    auto* fader = obj->AddComponent<Fader>();
    fader->alpha = 0.5f;
    const float to[1] = {0};
    constexpr TweenKind kFade = engine::ValueChannel(0);  // a layer's own channel
    Tween::Value(fader->handle(), to, 1, 1.f, Fader::Set, Fader::Get, kFade).Ease(Ease::Linear);
    engine.StepSeconds(0.5f);
    // The getter supplied 0.5 as the start, and half of the way down to 0 is 0.25.
    EXPECT_NEAR(fader->alpha, 0.25f, 1e-5f);
    EXPECT_EQ(Tween::CountFor(fader), 1);
    EXPECT_EQ(Tween::KillTarget(fader, TweenKind::Value), 0);  // another channel: untouched
    EXPECT_EQ(Tween::CountFor(obj), 0);  // keyed by the component, not its object
    engine.StepSeconds(0.5f);
    EXPECT_EQ(fader->alpha, 0.f);
}

TEST_F(Tweens, FloatTweenWithoutOwnerRunsToItsEnd) {
    float seen = -1;
    // An empty handle means that there is no owner to watch, not that the owner is dead, so the
    // tween runs. Nothing but its end or a kill stops it, so what the callback captures must live
    // that long.
    Tween::Float({}, 2.f, 4.f, 0.5f, [&](float v) { seen = v; }).Ease(Ease::Linear);
    engine.StepSeconds(0.25f);
    EXPECT_NEAR(seen, 3.f, 1e-5f);
    engine.StepSeconds(0.25f);
    EXPECT_EQ(seen, 4.f);
    EXPECT_EQ(pool.liveCount(), 0u);
}

// --- lifetime and kills -----------------------------------------------------------

TEST_F(Tweens, TweenOnADestroyedTargetStopsSilently) {
    int calls = 0;
    TweenId id = Tween::Scale(obj, 2.f, 0.5f).OnComplete([&] { ++calls; });
    // Tied to the component's handle, which expires along with its object, so destroying the
    // object ends this one too.
    TweenId onComponent = Tween::Float(obj->AddComponent<Fader>()->handle(), 0, 1, 0.5f, [](float) {});
    engine.StepSeconds(0.2f);
    GameObject::Destroy(obj);
    engine.StepSeconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Tween::IsActive(id));
    EXPECT_FALSE(Tween::IsActive(onComponent));
    EXPECT_EQ(pool.liveCount(), 0u);
}

TEST_F(Tweens, TweenOnAnotherWorldsObjectDiesAtItsFirstStep) {
    // An object of a world whose table is longer than this one's: its handle is in no
    // slot here.
    Engine other;
    GameObject* stranger = nullptr;
    for (int i = 0; i < 64; ++i) stranger = GameObject::Create("stranger");
    // The objects above went into the other world. This makes the fixture's engine current again,
    // so that the tweens below land in its pool.
    Engine::Use use(engine);
    // Stops the test at once if the handle falls on a slot here, since the steps below would then
    // no longer cover an out-of-range handle.
    ASSERT_FALSE(engine.handles().InRange(stranger->handle()));
    int calls = 0;
    const float to = 1;
    TweenId move = Tween::LocalMove(stranger, {1, 1}, 0.5f).OnComplete([&] { ++calls; });
    TweenId value = Tween::Value(
        stranger->handle(), &to, 1, 0.5f, [](Object*, const float*) { ADD_FAILURE() << "set"; },
        [](const Object*, float*) { ADD_FAILURE() << "got"; });
    engine.StepSeconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Tween::IsActive(move));
    EXPECT_FALSE(Tween::IsActive(value));
    EXPECT_EQ(pool.liveCount(), 0u);
    EXPECT_EQ(stranger->transform().localPosition().x, 0.f);
}

TEST_F(Tweens, KillByTargetAndByKind) {
    GameObject* other = GameObject::Create("Other");
    Tween::Scale(obj, 2.f, 1.f);
    Tween::LocalMove(obj, {5, 0}, 1.f);
    Tween::LocalRotate(obj, 90.f, 1.f);
    Tween::Scale(other, 2.f, 1.f);
    EXPECT_EQ(Tween::CountFor(obj), 3);

    EXPECT_EQ(Tween::KillTarget(obj, TweenKind::Scale), 1);
    EXPECT_EQ(Tween::CountFor(t), 2);  // the transform stands for its object
    EXPECT_EQ(Tween::KillTarget(t), 2);
    EXPECT_EQ(Tween::CountFor(obj), 0);
    EXPECT_EQ(Tween::CountFor(other), 1);
    engine.StepSeconds(1);
    // Killed before its first step, so the scale was never written.
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(other->transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(Tweens, KillWithCompleteJumpsToTheEndOfTheLastPlayAndCallsBack) {
    int calls = 0;
    Tween::LocalMove(obj, {10, 0}, 1.f).Loops(3, LoopType::Incremental).Delay(2.f).OnComplete([&] { ++calls; });
    Tween::Scale(obj, 3.f, 1.f).Loops(2, LoopType::Yoyo);
    engine.StepSeconds(0.5f);
    // Both tweens count as killed, but one alone has a callback. The move is still in its delay
    // and yet jumps through all three plays to 30, while the yoyo's second play ends back at scale
    // 1.
    EXPECT_EQ(Tween::KillTarget(obj, true), 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.localPosition(), Vector3(30, 0));
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
}

TEST_F(Tweens, CompletionCallbackMayStartTheNextTween) {
    bool second = false;
    Tween::Scale(obj, 2.f, 0.5f).OnComplete([&] {
        Tween::LocalMove(obj, {10, 0}, 0.5f).OnComplete([&] { second = true; });
    });
    engine.StepSeconds(0.5f);
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(Tween::CountFor(obj), 1);
    EXPECT_EQ(t.localPosition(), Vector3(0, 0));  // it takes its first step next frame
    // Half a second is 30 frames counted from the next one. Had the new tween also been stepped in
    // the frame that started it, it would be finished here.
    engine.StepFrames(29);
    EXPECT_FALSE(second);
    engine.StepFrames(1);
    EXPECT_TRUE(second);
    EXPECT_EQ(t.localPosition(), Vector3(10, 0));
}

TEST_F(Tweens, CallbacksMayKillTweensIncludingTheirOwn) {
    GameObject* other = GameObject::Create("Other");
    // Declared ahead because the callback captures both by reference and they are filled in
    // afterwards. That works since a new tween does not call its setter before the next frame.
    TweenId self, later;
    int steps = 0;
    self = Tween::Float(obj->handle(), 0, 1, 1.f, [&](float) {
        ++steps;
        Tween::Kill(self);
        Tween::Kill(later);  // not stepped yet this frame: it never moves
    });
    // Started second and so stepped second, which lets the first tween's callback end it before it
    // has written anything.
    later = Tween::Scale(other, 2.f, 1.f);
    engine.StepFrames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(other->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(pool.liveCount(), 0u);
}

TEST_F(Tweens, StaleIdDoesNotReachTheTweenThatReusedItsSlot) {
    TweenId first = Tween::Scale(obj, 2.f, 0.1f);
    engine.StepSeconds(0.1f);
    TweenId second = Tween::Scale(obj, 3.f, 0.5f);
    // The freed slot is used again, so an index alone cannot tell the two apart. If Kill went by
    // the index, the old id would end the new tween.
    EXPECT_EQ(first.index, second.index);
    EXPECT_FALSE(Tween::Kill(first));
    EXPECT_TRUE(Tween::IsActive(second));
}

TEST_F(Tweens, SceneTeardownLeavesNoOrphansAndOldIdsStayStale) {
    SceneManager::Register("tween.a", 960, [](Scene& s) {
        for (int i = 0; i < 8; ++i) Tween::LocalMove(s.Create("Mover"), {1, 1}, 5.f);
    });
    SceneManager::Register("tween.b", 961, [](Scene&) {});
    engine.LoadSceneNow("tween.a");
    TweenId survivor = Tween::Scale(obj, 2.f, 5.f);  // obj lives in the survivors scene
    TweenId mover = Tween::LocalMove(GameObject::Find("Mover"), {2, 2}, 5.f);
    // Eight from the scene's builder, plus the survivor and the extra one on a mover.
    EXPECT_EQ(pool.liveCount(), 10u);
    SceneManager::LoadScene("tween.b");
    engine.StepFrames(1);
    EXPECT_EQ(pool.liveCount(), 1u);
    EXPECT_TRUE(Tween::IsActive(survivor));
    EXPECT_EQ(pool.poolSize(), 1u);  // packed
    // Takes the pool to 13, past the ten it held before, so an old index can now belong to a new
    // tween. The mover's id must still be refused.
    for (int i = 0; i < 12; ++i) Tween::Scale(obj, 1.f, 5.f);
    EXPECT_FALSE(Tween::Kill(mover));
    EXPECT_EQ(Tween::CountFor(obj), 13);
}

TEST_F(Tweens, NullTargetGivesAnInertTween) {
    GameObject* none = nullptr;
    // With a null target the chained calls do nothing and the id stays empty, so a caller can
    // write the whole chain without checking the target first.
    Tween tw = Tween::Scale(none, 2.f, 1.f).Ease(Ease::OutBack).Loops(-1).OnComplete([] { FAIL(); });
    EXPECT_FALSE(tw.Id());
    EXPECT_FALSE(Tween::IsActive(tw));
    EXPECT_EQ(Tween::KillTarget(none), 0);
    engine.StepFrames(2);
    EXPECT_EQ(pool.liveCount(), 0u);
}
