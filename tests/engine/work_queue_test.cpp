#include "platform/engine/work_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::WorkQueue;

// Jobs are done in order on one thread that is not the caller's; WaitIdle returns
// once all are done, and the job under way is still visible until it is.
TEST(WorkQueue, DoesJobsInOrderOnItsOwnThreadAndShowsThemUntilDone) {
    std::mutex lock;
    std::vector<int> done;
    std::thread::id worker;
    std::atomic<bool> release{false};
    WorkQueue<int> q([&](const int& job) {
        while (job == 0 && !release) std::this_thread::yield();
        std::lock_guard guard(lock);
        worker = std::this_thread::get_id();
        done.push_back(job);
    });
    for (int i = 0; i < 5; ++i) q.Add(i);
    int seen = 0;
    q.Visit([&](const int&) { return ++seen, false; });
    EXPECT_EQ(seen, 5) << "job 0 is held: every job is still queued";
    EXPECT_TRUE(q.Visit([](const int& job) { return job == 0; }));
    release = true;
    q.WaitIdle();
    EXPECT_FALSE(q.Visit([](const int&) { return true; }));
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_NE(worker, std::this_thread::get_id());
}

// A bounded queue makes Add wait for room; destroying the queue finishes its jobs.
TEST(WorkQueue, ABoundedQueueWaitsForRoomAndItsEndFinishesTheJobs) {
    std::atomic<int> done{0}, mostHeld{0};
    std::vector<std::string> written;
    {
        WorkQueue<std::string>* held = nullptr;
        WorkQueue<std::string> q(
            [&](const std::string& job) {
                int n = 0;
                held->Visit([&](const std::string&) { return ++n, false; });
                mostHeld = std::max(mostHeld.load(), n);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                written.push_back(job);
                ++done;
            },
            2);
        held = &q;
        for (int i = 0; i < 6; ++i) q.Add("frame " + std::to_string(i));
    }
    EXPECT_EQ(done, 6) << "nothing given is lost at the end";
    EXPECT_LE(mostHeld, 2);
    EXPECT_EQ(written.back(), "frame 5");
}

// A held queue takes jobs and starts none until it is let go; WaitIdle lets it go.
TEST(WorkQueue, AHeldQueueStartsNothingUntilResumedOrWaitedFor) {
    std::atomic<int> done{0};
    WorkQueue<int> q([&](const int&) { ++done; });
    q.Hold();
    q.Add(1);
    q.Add(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(q.Visit([](const int& job) { return job == 2; }));
    q.Resume();
    q.WaitIdle();
    EXPECT_EQ(done, 2);
    q.Hold();
    q.Add(3);
    q.WaitIdle();  // would wait forever if it kept the hold
    EXPECT_EQ(done, 3);
}

}  // namespace
