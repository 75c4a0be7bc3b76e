// The sequence scheduler: resume order, stops asked from inside a running sequence,
// ends seen at once, and many sequences coming and going.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

using namespace engine;

namespace {

struct Host : Component {};

class Scheduling : public ::testing::Test {
protected:
    Engine engine;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    Scheduler& scheduler = engine.scheduler();
};

Task Ticks(std::vector<int>& log, int tag) {
    for (;;) {
        co_await NextFrame();
        log.push_back(tag);
    }
}

}  // namespace

TEST_F(Scheduling, DueSequencesResumeInStartOrderWhateverTheyWaitFor) {
    std::vector<int> log;
    auto timed = [](std::vector<int>& l) -> Task {
        co_await Wait(0);
        l.push_back(1);
    };
    auto until = [](std::vector<int>& l) -> Task {
        co_await Until([] { return true; });  // true at once: no wait at all
        co_await Until([] { return Time::frameCount >= 1; });
        l.push_back(2);
    };
    host->StartCoroutine(timed(log));
    host->StartCoroutine(Ticks(log, 0));
    host->StartCoroutine(until(log));
    engine.StepFrames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 0, 2}));
}

TEST_F(Scheduling, ASequenceStoppedByItsOwnStepReadsDoneAtOnceAndNeverResumes) {
    int after = 0;
    Coroutine self;
    auto seq = [](Host* h, int& a) -> Task {
        co_await NextFrame();
        h->StopAllCoroutines();  // stops itself while it runs
        ++a;
        co_await NextFrame();
        ++a;
    };
    bool seenDone = false;
    auto watcher = [](Coroutine& c, bool& seen) -> Task {
        co_await NextFrame();
        seen = c.done();  // same frame, right after the stop
    };
    self = host->StartCoroutine(seq(host, after));
    auto* other = GameObject::Create("Other")->AddComponent<Host>();
    other->StartCoroutine(watcher(self, seenDone));
    engine.StepFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(self.done());
    EXPECT_TRUE(seenDone);
    EXPECT_EQ(scheduler.running(), 0u);
}

TEST_F(Scheduling, ANestedSequenceThatDisablesTheOwnerStopsItsParentToo) {
    std::vector<std::string> log;
    auto child = [](Host* h, std::vector<std::string>& l) -> Task {
        l.push_back("child");
        h->SetEnabled(false);  // the parent is on the stack, waiting on this start
        co_await NextFrame();
        l.push_back("child again");
    };
    auto parent = [&](std::vector<std::string>& l) -> Task {
        co_await NextFrame();
        co_await child(host, l);  // the child is stopped: nothing to wait for
        l.push_back("parent's step goes on");
        co_await NextFrame();  // stopped here
        l.push_back("parent again");
    };
    Coroutine p = host->StartCoroutine(parent(log));
    engine.StepFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent's step goes on"}));
    EXPECT_TRUE(p.done());
    EXPECT_EQ(scheduler.running(), 0u);
}

TEST_F(Scheduling, AnEndedSequenceIsDoneForItsWaitersInTheSameFrame) {
    int endFrame = -1, resumedFrame = -1;
    auto inner = [](int& f) -> Task {
        co_await Wait(0.1f);
        f = Time::frameCount;
    };
    auto outer = [&](Coroutine c) -> Task {
        co_await c;
        resumedFrame = Time::frameCount;
    };
    auto* late = GameObject::Create("Late")->AddComponent<Host>();
    Coroutine c = host->StartCoroutine(inner(endFrame));
    late->StartCoroutine(outer(c));  // started after, so it is checked after the end
    engine.StepSeconds(0.5f);
    EXPECT_GT(endFrame, 0);
    EXPECT_EQ(resumedFrame, endFrame);
}

TEST_F(Scheduling, ManySequencesComingAndGoingKeepTheirWaitsAndOrder) {
    // Short sequences end all the time while long ones keep ticking: the array is
    // packed behind them and every survivor keeps its place and its wait.
    std::vector<int> log;
    auto brief = [](int frames) -> Task {
        for (int f = 0; f < frames; ++f) co_await NextFrame();
    };
    for (int i = 0; i < 200; ++i) host->StartCoroutine(brief(i % 7 + 1));
    host->StartCoroutine(Ticks(log, 1));
    for (int i = 0; i < 200; ++i) host->StartCoroutine(brief(i % 5 + 1));
    host->StartCoroutine(Ticks(log, 2));
    engine.StepFrames(3);
    for (int i = 0; i < 100; ++i) host->StartCoroutine(brief(2));
    engine.StepFrames(9);
    EXPECT_EQ(scheduler.running(), 2u);
    ASSERT_EQ(log.size(), 24u);
    for (size_t k = 0; k < log.size(); ++k) EXPECT_EQ(log[k], k % 2 == 0 ? 1 : 2) << k;
}

TEST_F(Scheduling, EndOfFrameWaitsRunOncePerFrameAfterTheOthers) {
    std::vector<std::string> log;
    auto eof = [](std::vector<std::string>& l) -> Task {
        for (int k = 0; k < 3; ++k) {
            co_await EndOfFrame();
            l.push_back("end " + std::to_string(Time::frameCount));
        }
    };
    auto tick = [](std::vector<std::string>& l) -> Task {
        for (;;) {
            l.push_back("tick " + std::to_string(Time::frameCount));
            co_await NextFrame();
        }
    };
    host->StartCoroutine(eof(log));
    host->StartCoroutine(tick(log));
    engine.StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"tick 0", "tick 1", "end 1", "tick 2", "end 2"}));
}
