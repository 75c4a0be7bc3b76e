#include "platform/engine/coroutine.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace engine {
namespace {
Component* currentOwner = nullptr;
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

bool Task::Awaiter::await_suspend(Task::Handle h) {
    Component* owner = Scheduler::CurrentOwner();
    if (!owner || !Engine::HasCurrent()) return false;
    Coroutine child = Engine::Current().scheduler().Start(owner, std::move(task), "nested");
    if (child.done()) return false;  // finished without waiting: carry straight on
    h.promise().wait->kind = WaitKind::Routine;
    h.promise().awaited = child.state();
    return true;
}

CoroutineWithData::CoroutineWithData(Component* owner, Task target) {
    if (owner) coroutine = owner->StartCoroutine(std::move(target), "CoroutineWithData");
}

const std::any& CoroutineWithData::result() const {
    static const std::any empty;
    return coroutine.state() ? coroutine.state()->lastValue : empty;
}

Component* Scheduler::CurrentOwner() { return currentOwner; }

Coroutine Scheduler::Start(Component* owner, Task task, std::string_view name) {
    if (!task.valid()) return {};
    auto r = std::make_unique<Routine>();
    r->h = task.Release();
    r->h.promise().wait = &r->wait;
    r->owner = owner ? owner->handle() : Handle{};
    r->id = nextId_++;
    r->name = name.empty() ? "sequence" : std::string(name);
    auto state = r->h.promise().state;
    Coroutine handle(state, r->id);
    Routine& ref = *r;
    routines_.push_back(std::move(r));
    Resume(ref, owner);  // runs synchronously up to its first wait
    return handle;
}

// Whether a sequence is due; the common waits are answered from the entry alone.
inline bool Scheduler::Ready(const Routine& r) {
    const WaitState& w = r.wait;
    switch (w.kind) {
        case WaitKind::NextFrame: return Time::frameCount > w.suspendFrame;
        case WaitKind::GameTime:
            return Time::frameCount > w.suspendFrame && Time::time + kTimeEpsilon >= w.until;
        case WaitKind::RealTime:
            return Time::frameCount > w.suspendFrame && Time::unscaledTime + kTimeEpsilon >= w.until;
        case WaitKind::None: return true;
        case WaitKind::EndOfFrame: return false;
        case WaitKind::Until: {
            auto& p = r.h.promise();
            return p.predicate && p.predicate();
        }
        case WaitKind::Routine: {
            auto& p = r.h.promise();
            return !p.awaited || p.awaited->done;
        }
    }
    return false;
}

void Scheduler::Resume(Routine& r) { Resume(r, static_cast<Component*>(HandleTable::Get(r.owner))); }

inline void Scheduler::Resume(Routine& r, Component* owner) {
    Component* previous = currentOwner;
    currentOwner = owner;
    // Only the waits that hold something need clearing.
    if (r.wait.kind >= WaitKind::Until) [[unlikely]] {
        auto& p = r.h.promise();
        p.predicate = nullptr;
        p.awaited.reset();
    }
    r.wait.kind = WaitKind::None;
    r.running = true;
    r.h.resume();
    r.running = false;
    currentOwner = previous;
    if (r.h.promise().error) [[unlikely]] Fail(r);
    if (r.stopped || r.h.done()) [[unlikely]] Finish(r);
}

void Scheduler::Fail(Routine& r) {
    try {
        std::rethrow_exception(r.h.promise().error);
    } catch (const std::exception& e) {
        Log::Error("Engine: sequence '{}' failed: {}", r.name, e.what());
    } catch (...) {
        Log::Error("Engine: sequence '{}' failed", r.name);
    }
    r.stopped = true;
}

void Scheduler::Finish(Routine& r) {
    if (!r.h) return;
    auto state = r.h.promise().state;
    state->done = true;
    r.h.destroy();
    r.h = {};
    dirty_ = true;
}

void Scheduler::RunFrame() {
    // Sequences started during this pass already ran their first step; the size taken
    // here keeps them for the next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Routine& r = *routines_[i];
        if (!r.h || !Ready(r)) continue;
        auto* owner = static_cast<Component*>(HandleTable::Get(r.owner));
        if (!owner) [[unlikely]] Finish(r);  // the owner is gone: never resume into it
        else Resume(r, owner);
    }
    if (!invokes_.empty()) RunInvokes();
    Compact();
}

void Scheduler::RunInvokes() {
    // Delayed calls in game time.
    for (size_t i = 0; i < invokes_.size(); ++i) {
        Delayed& d = invokes_[i];
        if (d.cancelled) continue;
        if (!HandleTable::Get(d.owner)) {
            d.cancelled = true;
            continue;
        }
        if (Time::time + kTimeEpsilon >= d.at) {
            d.cancelled = true;
            auto fn = std::move(d.fn);  // the call may add invokes (and move the vector)
            fn();
        }
    }
    std::erase_if(invokes_, [](const Delayed& d) { return d.cancelled; });
}

void Scheduler::RunEndOfFrame() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Routine& r = *routines_[i];
        if (r.h && r.wait.kind == WaitKind::EndOfFrame) {
            if (!HandleTable::Get(r.owner)) Finish(r);
            else Resume(r);
        }
    }
    Compact();
}

void Scheduler::StopOwner(const Component* owner) {
    if (!owner) return;
    Handle h = owner->handle();
    for (auto& r : routines_) {
        if (!r->h || !(r->owner == h)) continue;
        if (r->running) r->stopped = true;  // destroyed once it suspends
        else Finish(*r);
    }
}

void Scheduler::Stop(uint32_t id) {
    for (auto& r : routines_)
        if (r->id == id && r->h) {
            if (r->running) r->stopped = true;
            else Finish(*r);
        }
}

void Scheduler::Invoke(Component* owner, std::function<void()> fn, float delay) {
    invokes_.push_back({owner->handle(), Time::time + double(delay), std::move(fn)});
}

void Scheduler::CancelInvokes(const Component* owner) {
    for (auto& d : invokes_)
        if (d.owner == owner->handle()) d.cancelled = true;
}

bool Scheduler::HasInvokes(const Component* owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Delayed& d) { return !d.cancelled && d.owner == owner->handle(); });
}

void Scheduler::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) { return !r->h; });
}

void Scheduler::Clear() {
    for (auto& r : routines_) Finish(*r);
    routines_.clear();
    invokes_.clear();
}

}  // namespace engine
