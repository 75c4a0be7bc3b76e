// Timed sequences as C++20 coroutines. A sequence is a function returning Task that
// uses co_await on the waits below. It is started on a component and owned by it:
// disabling or destroying the owner stops it, and a stopped sequence is never resumed.
//
//   Task Blink() {
//       for (;;) {
//           co_await Wait(2.0f);        // game time: stands still at timeScale 0
//           eyes->SetActive(true);
//           co_await WaitRealtime(0.1f); // real time: ignores timeScale
//           eyes->SetActive(false);
//       }
//   }
//   StartCoroutine(Blink());
//
// `co_yield value` publishes a value (kept by CoroutineWithData) without waiting.
#pragma once

#include <any>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/handle.h"
#include "platform/engine/time.h"

namespace engine {

class Component;

// Ended: the sequence ran to its end or failed; the scheduler frees it at the end of the
// pass.
enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, Routine, Ended };

// What a suspended sequence waits for. The scheduler keeps it in its own entry, so
// checking whether a sequence is due never touches the coroutine frame.
struct WaitState {
    WaitKind kind = WaitKind::None;
    int suspendFrame = 0;  // frame in which the sequence suspended (stamped by the scheduler)
    double until = 0;      // GameTime / RealTime target
};

// What a scheduler learns from its sequences without looking at every one of them.
enum SequenceSignal : uint8_t {
    kSignalEndOfFrame = 1,  // a sequence waits for the end of the frame
    kSignalEnded = 2,       // a sequence ended, failed or was stopped while running
};

// Shared between a running sequence and everyone holding its Coroutine handle.
struct RoutineState {
    bool done = false;
    std::any lastValue;  // the last value passed to co_yield
    bool hasValue = false;
};

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // At the end (or after a failure) the sequence reads done at once; the scheduler
    // frees its frame at the end of the pass.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const noexcept;
        void await_resume() const noexcept {}
    };

    // What every suspend touches comes first, next to the frame's resume address.
    struct promise_type {
        WaitState* wait = &local;  // points into the scheduler's entry once started
        uint8_t* signals = &localSignals;  // the scheduler's SequenceSignal bits once started
        Component* owner = nullptr;  // set when started; nested starts inherit it
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        std::function<bool()> predicate;
        std::shared_ptr<RoutineState> awaited;  // WaitKind::Routine
        std::exception_ptr error;
        WaitState local;
        uint8_t localSignals = 0;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        template <typename T>
        std::suspend_never yield_value(T&& value) {
            state->lastValue = std::forward<T>(value);
            state->hasValue = true;
            return {};
        }
    };
    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Task() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return bool(h_); }

    // Awaiting a Task starts it on the awaiting sequence's owner and waits for its end.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    Handle h_;
};

inline void Task::FinalAwaiter::await_suspend(Handle h) const noexcept {
    promise_type& p = h.promise();
    p.state->done = true;
    p.wait->kind = WaitKind::Ended;
    *p.signals |= kSignalEnded;
}

// Handle of a started sequence: it can be stopped and awaited; it reads done once the
// sequence ended or was stopped.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s, uint32_t id) : state_(std::move(s)), id_(id) {}
    bool done() const { return !state_ || state_->done; }
    uint32_t id() const { return id_; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const { return !target || target->done; }
        void await_suspend(Task::Handle h) {
            h.promise().wait->kind = WaitKind::Routine;
            h.promise().awaited = target;
        }
        void await_resume() const {}
    };
    Awaiter operator co_await() const { return {state_}; }

private:
    std::shared_ptr<RoutineState> state_;
    uint32_t id_ = 0;
};

// --- waits -----------------------------------------------------------------------

struct WaitAwaiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Task::Handle h) const {
        Task::promise_type& p = h.promise();
        WaitState& w = *p.wait;
        w.kind = kind;  // the scheduler stamped w.suspendFrame before it resumed us
        if (kind == WaitKind::GameTime) w.until = Time::time + double(seconds);
        else if (kind == WaitKind::RealTime) w.until = Time::unscaledTime + double(seconds);
        else if (kind == WaitKind::EndOfFrame) *p.signals |= kSignalEndOfFrame;
    }
    void await_resume() const {}
};
// The waits for a point in the frame: a type each. The scheduler marks a sequence as
// waiting for the next frame (and stamps the frame) before each step, so that wait, the
// most common one, stores nothing at all.
template <WaitKind Kind>
struct FrameAwaiter {
    bool await_ready() const { return false; }
    void await_suspend(Task::Handle h) const {
        if constexpr (Kind != WaitKind::NextFrame) {
            Task::promise_type& p = h.promise();
            p.wait->kind = Kind;
            if constexpr (Kind == WaitKind::EndOfFrame) *p.signals |= kSignalEndOfFrame;
        }
    }
    void await_resume() const {}
};
// Game-time wait: scaled by Time::timeScale, at least one frame.
inline WaitAwaiter Wait(float seconds) { return {WaitKind::GameTime, seconds}; }
// Real-time wait: ignores the time scale, at least one frame.
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealTime, seconds}; }
inline FrameAwaiter<WaitKind::NextFrame> NextFrame() { return {}; }
// Resumes after this frame has been drawn, before deferred destroys and scene switches.
inline FrameAwaiter<WaitKind::EndOfFrame> EndOfFrame() { return {}; }

struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Task::Handle h) {
        h.promise().wait->kind = WaitKind::Until;
        h.promise().predicate = std::move(predicate);
    }
    void await_resume() const {}
};
// Waits until the predicate holds; checked once per frame.
inline UntilAwaiter Until(std::function<bool()> predicate) { return {std::move(predicate)}; }

struct Task::Awaiter {
    Task task;
    std::shared_ptr<RoutineState> started;
    bool await_ready() const { return false; }
    bool await_suspend(Task::Handle h);
    void await_resume() const {}
};
inline Task::Awaiter Task::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

// Runs a sequence and keeps the last value it produced with co_yield.
//   CoroutineWithData cd(this, DownloadImage(i));
//   co_await cd.coroutine;
//   if (auto* ok = std::any_cast<bool>(&cd.result()); ok && *ok) ...
class CoroutineWithData {
public:
    CoroutineWithData(Component* owner, Task target);
    Coroutine coroutine;
    // The last value the target produced; empty when it produced none.
    const std::any& result() const;
};

}  // namespace engine
