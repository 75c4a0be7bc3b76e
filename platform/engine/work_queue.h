// Jobs done in the order given on one thread of the queue's own, started at the first
// job, so the caller goes on meanwhile. The job being done stays at the front until it
// is done: Visit sees every job not yet finished. `maxQueued` bounds the jobs held
// (the one being done included); Add waits for room. A held queue takes jobs but
// starts none until Resume (WaitIdle resumes it first). Destroying the queue finishes
// what it holds, then joins; a queue kept to the program's end (a never-destroyed
// static) may be left with work when the program exits.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

template <class Job>
class WorkQueue {
public:
    using Work = std::function<void(const Job&)>;  // runs on the queue's thread
    explicit WorkQueue(Work work, size_t maxQueued = std::numeric_limits<size_t>::max())
        : work_(std::move(work)), maxQueued_(maxQueued) {}
    ~WorkQueue() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
            held_ = false;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void Add(Job job) {
        std::unique_lock lock(m_);
        changed_.wait(lock, [&] { return jobs_.size() < maxQueued_; });
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        changed_.notify_all();
    }
    // Waits until every job given so far is done.
    void WaitIdle() {
        std::unique_lock lock(m_);
        held_ = false;
        changed_.notify_all();
        changed_.wait(lock, [&] { return jobs_.empty(); });
    }
    // Jobs added while held wait until Resume (or WaitIdle).
    void Hold() {
        std::lock_guard lock(m_);
        held_ = true;
    }
    void Resume() {
        {
            std::lock_guard lock(m_);
            held_ = false;
        }
        changed_.notify_all();
    }
    // Calls `f` with each job not yet done, oldest first, while none is added or
    // finished; stops at the first for which it returns true.
    template <class F>
    bool Visit(F&& f) {
        std::lock_guard lock(m_);
        for (const Job& job : jobs_)
            if (f(job)) return true;
        return false;
    }

private:
    void Run() {
        std::unique_lock lock(m_);
        for (;;) {
            changed_.wait(lock, [&] { return stop_ || (!held_ && !jobs_.empty()); });
            if (jobs_.empty()) return;
            const Job& job = jobs_.front();  // a deque's elements stay put as others are added
            lock.unlock();
            work_(job);
            lock.lock();
            jobs_.pop_front();
            changed_.notify_all();  // room for another; idle when it was the last
        }
    }

    Work work_;
    const size_t maxQueued_;
    std::mutex m_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool stop_ = false;
    bool held_ = false;
    std::thread thread_;
};

}  // namespace engine
