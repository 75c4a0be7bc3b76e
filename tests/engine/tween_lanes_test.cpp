// Tweens in numbers: many running side by side in their kind's array, stepped by blocks,
// with some ending, looping or being ended by user code in the middle of a block.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/ease.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"

using namespace engine;

namespace {

constexpr int kCount = 40;  // a few blocks and a tail

struct Dial : Component {
    float value = 0;
    int writes = 0;
    static void Set(Object* o, const float* v) {
        auto* d = static_cast<Dial*>(o);
        d->value = v[0];
        ++d->writes;
    }
};

class TweenLanes : public ::testing::Test {
protected:
    Engine engine;
    std::vector<Dial*> dials;
    void SetUp() override {
        for (int i = 0; i < kCount; ++i) dials.push_back(GameObject::Create("Dial")->AddComponent<Dial>());
    }
    Tween Start(int i, float to, float duration) {
        const float from = 0;
        return Tween::Value(dials[size_t(i)]->handle(), &from, &to, 1, duration, Dial::Set);
    }
};

}  // namespace

TEST_F(TweenLanes, TweensEndingInsideABlockEndOnTheirFrameWithTheirEndValue) {
    // Durations from 1 to 7 frames, interleaved, so every block holds tweens that end.
    std::vector<int> endedOn(kCount, -1);
    for (int i = 0; i < kCount; ++i) {
        const int frames = i % 7 + 1;
        Start(i, float(i + 1), float(frames) / 60.f).Ease(Ease::InOutQuad).OnComplete([&endedOn, i] {
            endedOn[size_t(i)] = Time::frameCount;
        });
    }
    engine.StepFrames(8);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(endedOn[size_t(i)], i % 7 + 1);
        EXPECT_EQ(dials[size_t(i)]->value, float(i + 1));
    }
    EXPECT_EQ(engine.tweens().liveCount(), 0u);
}

TEST_F(TweenLanes, ASetterThatEndsTweensFurtherOnStopsThemThatVeryStep) {
    // A killer sits fifth in the lane, inside the first block; once armed, its setter
    // ends every tween behind it.
    struct Killer : Component {
        std::vector<TweenId>* ids = nullptr;
        bool armed = false, done = false;
        static void Set(Object* o, const float*) {
            auto* k = static_cast<Killer*>(o);
            if (!k->armed || k->done) return;
            for (size_t j = 5; j < k->ids->size(); ++j) Tween::Kill((*k->ids)[j]);
            k->done = true;
        }
    };
    auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
    std::vector<TweenId> ids(kCount);
    killer->ids = &ids;
    const float from = 0, to = 1;
    TweenId k;
    for (int i = 0; i < kCount; ++i) {
        if (i == 4) k = Tween::Value(killer->handle(), &from, &to, 1, 1.f, Killer::Set);
        else ids[size_t(i)] = Start(i, 1, 1.f);
    }
    engine.StepFrames(2);  // all running, in start order
    std::vector<int> writes;
    for (Dial* d : dials) writes.push_back(d->writes);
    killer->armed = true;
    engine.StepFrames(3);
    EXPECT_TRUE(killer->done);
    EXPECT_TRUE(Tween::IsActive(k));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dials[size_t(i)]->writes, writes[size_t(i)] + 3) << i;
    for (int i = 5; i < kCount; ++i) EXPECT_EQ(dials[size_t(i)]->writes, writes[size_t(i)]) << i;
    EXPECT_EQ(engine.tweens().liveCount(), 5u);  // four dials and the killer
}

// Sixteen tweens per ease, so that each block shares one curve (the batched path) and
// the mixed path is covered by the lane as a whole.
class TweenCurves : public ::testing::Test {
protected:
    static constexpr int kPerEase = 16;
    Engine engine;
    std::vector<Dial*> dials;
    void SetUp() override {
        for (int i = 0; i < kEaseCount * kPerEase; ++i)
            dials.push_back(GameObject::Create("Dial")->AddComponent<Dial>());
    }
    static Ease EaseOf(int i) { return Ease(i / kPerEase); }
    void StartAll(float duration, int loops) {
        const float from = 0, to = 10;
        for (int i = 0; i < int(dials.size()); ++i)
            Tween::Value(dials[size_t(i)]->handle(), &from, &to, 1, duration, Dial::Set)
                .Ease(EaseOf(i))
                .Loops(loops, LoopType::Yoyo);
    }
};

TEST_F(TweenCurves, InsideAPlayATweenWritesFromPlusTheChangeTimesTheEase) {
    StartAll(1.f, 1);
    engine.StepFrames(21);
    const float t = float(21.0 / 60.0);
    for (int i = 0; i < int(dials.size()); ++i)
        ASSERT_NEAR(dials[size_t(i)]->value, 10.f * Evaluate(EaseOf(i), t), 1e-4f) << EaseName(EaseOf(i));
}

TEST_F(TweenCurves, YoyoWayBackMirrorsTheWayOutForEveryEase) {
    StartAll(0.5f, 2);
    engine.StepFrames(12);  // 0.2 s into the way out
    std::vector<float> out;
    for (Dial* d : dials) out.push_back(d->value);
    engine.StepFrames(36);  // 0.3 s into the way back
    for (int i = 0; i < int(dials.size()); ++i)
        ASSERT_NEAR(dials[size_t(i)]->value, out[size_t(i)], 1e-4f) << EaseName(EaseOf(i));
    engine.StepFrames(12);
    for (int i = 0; i < int(dials.size()); ++i) ASSERT_EQ(dials[size_t(i)]->value, 0.f) << EaseName(EaseOf(i));
}

TEST_F(TweenLanes, SwitchingARunningTweenToRealTimeKeepsItsProgress) {
    Tween first = Start(0, 1, 1.f).Ease(Ease::Linear);
    Start(1, 1, 1.f).Ease(Ease::Linear);
    engine.StepFrames(30);
    first.SetUpdate(true);  // a builder call on a running tween: allowed, if unusual
    Time::timeScale = 0;
    engine.StepFrames(15);
    EXPECT_NEAR(dials[0]->value, 0.75f, 1e-4f);
    EXPECT_NEAR(dials[1]->value, 0.5f, 1e-4f);
}

TEST_F(TweenLanes, WhileGameTimeStandsStillTweensWriteNothingButOrphansStillDie) {
    for (int i = 0; i < kCount; ++i) Start(i, 1, 1.f);
    engine.StepFrames(10);
    Time::timeScale = 0;
    dials[3]->value = 42;  // someone else moves it while the game is paused
    GameObject::Destroy(&dials[7]->gameObject());
    engine.StepFrames(2);
    EXPECT_EQ(dials[3]->value, 42.f);
    EXPECT_EQ(engine.tweens().liveCount(), size_t(kCount - 1));
    Time::timeScale = 1;
    engine.StepFrames(1);
    EXPECT_NE(dials[3]->value, 42.f);
}

TEST_F(TweenLanes, PausedTweensLeaveTheirLaneAndComeBackWhereTheyWere) {
    std::vector<TweenId> ids;
    for (int i = 0; i < kCount; ++i) ids.push_back(Start(i, 1, 1.f).Ease(Ease::Linear));
    engine.StepFrames(20);
    for (int i = 0; i < kCount; i += 3) Tween::Pause(ids[size_t(i)]);
    engine.StepFrames(20);
    for (int i = 0; i < kCount; i += 3) Tween::Play(ids[size_t(i)]);
    engine.StepFrames(20);
    for (int i = 0; i < kCount; ++i) {
        const float expected = i % 3 == 0 ? 40.f / 60.f : 1.f;
        if (i % 3 == 0) EXPECT_NEAR(dials[size_t(i)]->value, expected, 1e-4f) << i;
        else EXPECT_EQ(dials[size_t(i)]->value, expected) << i;
    }
}

TEST_F(TweenLanes, MovesWriteEachChannelFromItsOwnStartAndChange) {
    // Every channel of every mover differs, so a lane that mixed up channels or took
    // one mover's values for the next would show; 40 movers: a block of one curve, a
    // block of two and a tail.
    std::vector<GameObject*> movers;
    auto ease = [](int i) { return i >= 16 && i % 3 == 0 ? Ease::OutBack : Ease::OutQuad; };
    auto from = [](int i) { return Vector3{float(i), -2.f * float(i), 0.5f + float(i)}; };
    auto to = [](int i) { return Vector3{10.f + float(i), 3.f * float(i), -1.f - 0.25f * float(i)}; };
    for (int i = 0; i < kCount; ++i) {
        movers.push_back(GameObject::Create("Mover"));
        movers.back()->transform().SetLocalPosition(from(i));
        Tween::LocalMove(movers.back(), to(i), 1.f).Ease(ease(i));
    }
    engine.StepFrames(21);
    const float t = float(21.0 / 60.0);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        const float e = Evaluate(ease(i), t);
        const Vector3 a = from(i), b = to(i), p = movers[size_t(i)]->transform().localPosition();
        EXPECT_NEAR(p.x, a.x + (b.x - a.x) * e, 1e-4f);
        EXPECT_NEAR(p.y, a.y + (b.y - a.y) * e, 1e-4f);
        EXPECT_NEAR(p.z, a.z + (b.z - a.z) * e, 1e-4f);
    }
}
