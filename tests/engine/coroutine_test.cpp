// Sequences: waits in game and real time, ownership, nesting and produced values.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

using namespace engine;

namespace {

struct Host : Component {};

class Sequences : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in the order they are declared, so the engine exists before this
    // object is created in it.
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

// Never ends by itself, so it runs until its owner stops it. It waits before counting, so the
// first count comes after one full interval. The counter is held by reference and must outlive the
// sequence.
Task Count(int& n, float every, bool realtime) {
    for (;;) {
        if (realtime) co_await WaitRealtime(every);
        else co_await Wait(every);
        ++n;
    }
}

}  // namespace

TEST_F(Sequences, GameTimeStandsStillAtScaleZeroWhileRealTimeGoesOn) {
    int game = 0, real = 0;
    host->StartCoroutine(Count(game, 0.5f, false));
    host->StartCoroutine(Count(real, 0.5f, true));
    // Set after both sequences have begun waiting, so the scale has to reach waits already
    // pending. Over two seconds the real-time one counts 2 / 0.5 = 4 times.
    Time::timeScale = 0;
    engine.StepSeconds(2);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 4);
}

TEST_F(Sequences, TimeScaleFourMakesGameWaitsFourTimesShorter) {
    int game = 0, real = 0;
    host->StartCoroutine(Count(game, 1.f, false));
    host->StartCoroutine(Count(real, 1.f, true));
    Time::timeScale = 4;
    engine.StepSeconds(2);
    // Two real seconds at scale 4 are eight game seconds, hence eight waits of 1 s against two in
    // real time.
    EXPECT_EQ(game, 8);
    EXPECT_EQ(real, 2);
}

TEST_F(Sequences, WaitResumesOnTheFrameItsTimeIsReached) {
    bool done = false;
    // The flag is passed as a parameter, not captured: a coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object and would dangle if that went first.
    auto seq = [](bool& d) -> Task {
        co_await Wait(1.f);
        d = true;
    };
    host->StartCoroutine(seq(done));
    // At 60 frames a second, 59 frames are about 0.983 s, just short of the wait; the 60th reaches
    // it.
    engine.StepFrames(59);
    EXPECT_FALSE(done);
    engine.StepFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(Sequences, NextFrameAndZeroWaitAlwaysYieldOneFrame) {
    std::vector<int> frames;
    auto seq = [](std::vector<int>& f) -> Task {
        f.push_back(Time::frameCount);
        co_await NextFrame();
        f.push_back(Time::frameCount);
        co_await Wait(0);
        f.push_back(Time::frameCount);
    };
    host->StartCoroutine(seq(frames));
    engine.StepFrames(3);
    // The 0 is recorded inside StartCoroutine, before any step, because a sequence runs at once up
    // to its first wait. Each wait then costs one frame, even the one of zero length.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
}

TEST_F(Sequences, NextFrameWaitsAFrameWhereverTheSequenceStarted) {
    // Started in an Update (before the frame's sequences), after an end-of-frame wait,
    // and once an awaited sequence has ended: each resumes on the next frame, never in
    // the one it suspended in.
    struct Starter : Component {
        std::vector<int>* frames = nullptr;
        // Without this guard every Update would start another sequence and add its frames to the
        // list.
        bool started = false;
        static Task Seq(std::vector<int>& f) {
            f.push_back(Time::frameCount);
            co_await NextFrame();
            f.push_back(Time::frameCount);
            co_await EndOfFrame();
            co_await NextFrame();
            f.push_back(Time::frameCount);
            // The condition already holds, so this wait ends within frame 3 and the NextFrame
            // after it must still move on to frame 4.
            co_await Until([] { return true; });
            co_await NextFrame();
            f.push_back(Time::frameCount);
        }
        void Update() override {
            if (started) return;
            started = true;
            StartCoroutine(Seq(*frames));
        }
    };
    std::vector<int> frames;
    // The pointer must be set before the first step, as the first Update dereferences it.
    GameObject::Create("Starter")->AddComponent<Starter>()->frames = &frames;
    // Two frames more than needed, so a late resume shows up as a wrong number and not as a
    // missing entry.
    engine.StepFrames(6);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Sequences, StopOnDisableAndOnDestroyNeverResumes) {
    int n = 0;
    host->StartCoroutine(Count(n, 0.1f, false));
    engine.StepSeconds(0.5f);
    int before = n;
    host->gameObject().SetActive(false);
    engine.StepSeconds(1);
    EXPECT_EQ(n, before);
    host->gameObject().SetActive(true);  // re-enabling does not revive it
    engine.StepSeconds(1);
    EXPECT_EQ(n, before);

    auto* other = GameObject::Create("Other")->AddComponent<Host>();
    int m = 0;
    other->StartCoroutine(Count(m, 0.1f, false));
    GameObject::Destroy(&other->gameObject());
    engine.StepSeconds(1);
    EXPECT_LE(m, 1);
    // Covers both owners: the disabled one's sequence must be gone from the scheduler, not merely
    // paused.
    EXPECT_EQ(engine.scheduler().running(), 0u);
}

TEST_F(Sequences, SequenceThatDisablesItsOwnObjectStopsAtItsNextWait) {
    int after = 0;
    auto seq = [](Host* h, int& a) -> Task {
        co_await NextFrame();
        // The sequence switches off its owner while it is itself running, so it cannot be torn
        // down on the spot; it may only be dropped once it suspends.
        h->gameObject().SetActive(false);
        ++a;  // the current step still finishes
        co_await NextFrame();
        ++a;
    };
    host->StartCoroutine(seq(host, after));
    engine.StepFrames(5);
    EXPECT_EQ(after, 1);
}

TEST_F(Sequences, InactiveOwnerCannotStartSequences) {
    host->gameObject().SetActive(false);
    int n = 0;
    Coroutine c;
    // The refused start reports a test failure, which the macro expects and absorbs. The returned
    // handle counts as done, so code checking it does not take it for a running sequence.
    EXPECT_NONFATAL_FAILURE(c = host->StartCoroutine(Count(n, 0.1f, false)), "is inactive or disabled");
    EXPECT_TRUE(c.done());
    engine.StepSeconds(0.5f);
    EXPECT_EQ(n, 0);
}

TEST_F(Sequences, AwaitingAnotherSequenceAndUntil) {
    std::vector<std::string> log;
    auto inner = [](std::vector<std::string>& l) -> Task {
        l.push_back("inner start");
        co_await Wait(0.5f);
        l.push_back("inner end");
    };
    // Captures by reference, which works here because the lambda and all it refers to live until
    // the test ends, after the sequence has finished.
    auto outer = [&](std::vector<std::string>& l) -> Task {
        co_await inner(l);
        l.push_back("outer after inner");
        bool flag = false;
        // The flag lives in the coroutine's frame, and the Until below keeps that frame alive
        // until the call has set it. The inner wait ends at 0.5 s and this call comes 0.25 s
        // later, so all is done by about 0.75 s of the one second stepped.
        host->Invoke([&flag] { flag = true; }, 0.25f);
        co_await Until([&flag] { return flag; });
        l.push_back("outer after until");
    };
    host->StartCoroutine(outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"inner start"}));
    engine.StepSeconds(1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner start", "inner end", "outer after inner", "outer after until"}));
}

TEST_F(Sequences, EndOfFrameResumesAfterUpdates) {
    std::vector<std::string> order;
    struct Upd : Component {
        std::vector<std::string>* o;
        void Update() override { o->push_back("update"); }
    };
    GameObject::Create("U")->AddComponent<Upd>()->o = &order;
    auto seq = [](std::vector<std::string>& o) -> Task {
        co_await EndOfFrame();
        o.push_back("end of frame");
    };
    // Started before the step, yet it must not resume until that frame's Update has run.
    host->StartCoroutine(seq(order));
    engine.StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "end of frame"}));
}

TEST_F(Sequences, CoroutineWithDataKeepsTheLastProducedValue) {
    auto produce = []() -> Task {
        co_yield 1;
        co_await NextFrame();
        co_yield true;
        // Keeps the sequence alive for a frame after its last value, so the result is read after a
        // real end and must still be there.
        co_await NextFrame();
    };
    CoroutineWithData cd(host, produce());
    bool seen = false;
    auto waiter = [&]() -> Task {
        co_await cd.coroutine;
        seen = true;
    };
    host->StartCoroutine(waiter());
    // No frame has been stepped yet: the first value is available as soon as the sequence is
    // started.
    EXPECT_EQ(std::any_cast<int>(cd.result()), 1);
    engine.StepFrames(3);
    EXPECT_TRUE(seen);
    // any_cast throws on a type mismatch, so the cast itself shows that the earlier int was
    // replaced.
    EXPECT_TRUE(std::any_cast<bool>(cd.result()));
}

TEST_F(Sequences, InvokeSurvivesDisableButNotDestroy) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.5f);
    host->SetEnabled(false);
    engine.StepSeconds(1);
    EXPECT_EQ(calls, 1);
    host->Invoke([&] { ++calls; }, 0.5f);
    // Shows that the second call is really pending, though the component is still disabled.
    // Otherwise an unchanged count after Destroy could just mean it was never queued.
    EXPECT_TRUE(host->IsInvoking());
    GameObject::Destroy(&host->gameObject());
    engine.StepSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Sequences, AFailingSequenceIsLoggedAndStopped) {
    auto bad = []() -> Task {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    Log::ClearHistory();
    host->StartCoroutine(bad(), "bad");
    engine.StepFrames(2);
    EXPECT_EQ(engine.scheduler().running(), 0u);
    // Compares the whole history, so the failure must give exactly one line, with the name passed
    // to StartCoroutine and the exception's text.
    EXPECT_EQ(Log::History(), std::vector<std::string>{"Engine: sequence 'bad' failed: boom"});
    engine.StepFrames(2);  // stopped for good: no second line
    EXPECT_EQ(Log::History().size(), 1u);
}
