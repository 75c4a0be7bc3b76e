#include "platform/engine/scheduler.h"

#include <algorithm>

#include "platform/engine/check.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Component* Scheduler::CurrentOwner() {
    if (!Engine::HasCurrent()) return nullptr;
    const Scheduler& s = Engine::Current().scheduler();
    return s.resuming_ == kNone ? nullptr : s.infos_[s.resuming_].owner;
}

Coroutine Scheduler::Start(Component* owner, Task task, std::string_view name) {
    if (!task.valid()) return {};
    // An owner of another world is none here: its sequence runs to its first wait only.
    if (owner && !handles_->Get(owner->handle())) owner = nullptr;
    Task::Handle h = task.Release();
    const size_t i = entries_.size();
    const Entry* before = entries_.data();
    entries_.push_back({WaitState{}, h, owner ? owner->handle() : Handle{}});
    infos_.push_back({owner, nextId_++, false,
                      name.empty() ? std::string("sequence") : std::string(name)});
    if (entries_.data() != before) Rebind();  // the array moved: every promise follows
    else h.promise().wait = &entries_[i].wait;
    Task::promise_type& p = h.promise();
    p.owner = owner;
    p.signals = &signals_;
    ++live_;
    Coroutine handle(p.state, infos_[i].id);
    // The first step runs now, up to its first wait. It may be nested in another
    // sequence's step (a nested start), which resumes afterwards.
    resumeStack_.push_back(resuming_);
    resuming_ = i;
    entries_[i].wait = {WaitKind::NextFrame, Time::frameCount};  // as Resume does
    h.resume();
    resuming_ = resumeStack_.back();
    resumeStack_.pop_back();
    // Ended, stopped by its own first step, or without an owner to run for.
    if (h.done() || infos_[i].stopRequested || !owner) Finish(i);
    if (resuming_ == kNone && (signals_ & kSignalEnded)) Reap();
    return handle;
}

bool Scheduler::DueSlow(size_t i) {
    Entry& e = entries_[i];
    const WaitState& w = e.wait;
    switch (w.kind) {
        case WaitKind::GameTime:
            return Time::frameCount > w.suspendFrame && Time::time + kTimeEpsilon >= w.until;
        case WaitKind::RealTime:
            return Time::frameCount > w.suspendFrame && Time::unscaledTime + kTimeEpsilon >= w.until;
        case WaitKind::NextFrame: return Time::frameCount > w.suspendFrame;
        case WaitKind::None: return e.h && !infos_[i].stopRequested;  // suspended by an awaiter of its own
        case WaitKind::Until: {
            auto& p = e.h.promise();
            if (!p.predicate) return true;
            resuming_ = kNone;  // the predicate is user code, and no sequence runs
            if (!p.predicate()) return false;
            if (!entries_[i].h) return false;  // the predicate stopped it
            p.predicate = nullptr;
            entries_[i].wait.kind = WaitKind::None;
            return true;
        }
        case WaitKind::Routine: {
            auto& p = e.h.promise();
            if (p.awaited && !p.awaited->done) return false;
            p.awaited.reset();
            e.wait.kind = WaitKind::None;
            return true;
        }
        case WaitKind::EndOfFrame:
        case WaitKind::Ended: return false;
    }
    return false;
}

// Every path that frees a component or disables it stops its sequences first
// (Engine::DestroyComponent, Component::RunDisable: both call StopOwner), so the owner
// of a live sequence is alive. One that is gone was freed behind the engine's back:
// the sequence is stopped instead of resumed.
[[gnu::noinline, gnu::cold]] void Scheduler::LostOwner(size_t i) {
    MAKEOVER_CHECK(false, "Scheduler: sequence '{}' outlived its owner; was a component freed without "
                          "Engine::DestroyComponent?", infos_[i].name);
    StopAt(i);
}

// The frame is stamped here rather than by each awaiter: it is the frame the sequence
// suspends in, as nothing moves the clock while one runs. The entry reads as waiting for
// the next frame (the callers see to it); every other wait writes its own kind when the
// sequence suspends.
[[gnu::always_inline]] inline void Scheduler::Resume(size_t i, int frame, const HandleTable& handles) {
    Entry& e = entries_[i];
    if (!handles.Alive(e.owner)) [[unlikely]] return LostOwner(i);
    e.wait.suspendFrame = frame;
    resuming_ = i;
    e.h.resume();
}

void Scheduler::RunFrame() {
    // Sequences started during this pass already ran their first step; the size taken
    // here keeps them for the next frame. No check after a resume: a sequence that ends
    // marks its entry (FinalAwaiter) and one stopped while it ran is marked too; both
    // are freed at the end of the pass and never resumed again.
    const size_t n = entries_.size();
    const int frame = Time::frameCount;  // moves only between frames
    const HandleTable& handles = *handles_;
    ++walking_;
    for (size_t i = 0; i < n; ++i) {
        const WaitState& w = entries_[i].wait;
        if (w.kind == WaitKind::NextFrame) [[likely]] {
            if (frame <= w.suspendFrame) continue;
        } else if (DueSlow(i)) {
            entries_[i].wait.kind = WaitKind::NextFrame;
        } else {
            continue;
        }
        Resume(i, frame, handles);
    }
    resuming_ = kNone;
    --walking_;
    if (!invokes_.empty()) RunInvokes();
    if (signals_ & kSignalEnded) Reap();
}

void Scheduler::RunInvokes() {
    // Delayed calls in game time.
    for (size_t i = 0; i < invokes_.size(); ++i) {
        Delayed& d = invokes_[i];
        if (d.cancelled) continue;
        if (!handles_->Get(d.owner)) {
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
    if (!(signals_ & (kSignalEndOfFrame | kSignalEnded))) return;
    signals_ &= uint8_t(~kSignalEndOfFrame);  // set again by those that wait once more
    const size_t n = entries_.size();
    ++walking_;
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.h || e.wait.kind != WaitKind::EndOfFrame || infos_[i].stopRequested) continue;
        e.wait.kind = WaitKind::NextFrame;
        Resume(i, Time::frameCount, *handles_);
    }
    resuming_ = kNone;
    --walking_;
    if (signals_ & kSignalEnded) Reap();
}

bool Scheduler::IsRunning(size_t i) const {
    return i == resuming_ || std::find(resumeStack_.begin(), resumeStack_.end(), i) != resumeStack_.end();
}

void Scheduler::StopAt(size_t i) {
    if (!entries_[i].h) return;
    if (IsRunning(i)) {
        // It is on the stack: freed once it suspends, done from now on.
        infos_[i].stopRequested = true;
        entries_[i].h.promise().state->done = true;
        signals_ |= kSignalEnded;
    } else {
        Finish(i);
    }
}

void Scheduler::StopOwner(const Component* owner) {
    if (!owner) return;
    const Handle h = owner->handle();
    ++walking_;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].h && entries_[i].owner == h) StopAt(i);
    --walking_;
}

void Scheduler::Stop(uint32_t id) {
    ++walking_;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].h && infos_[i].id == id) StopAt(i);
    --walking_;
}

void Scheduler::Fail(size_t i) {
    try {
        std::rethrow_exception(entries_[i].h.promise().error);
    } catch (const std::exception& e) {
        Log::Error("Engine: sequence '{}' failed: {}", infos_[i].name, e.what());
    } catch (...) {
        Log::Error("Engine: sequence '{}' failed", infos_[i].name);
    }
}

void Scheduler::Finish(size_t i) {
    if (!entries_[i].h) return;
    if (entries_[i].h.promise().error) Fail(i);
    Task::Handle h = entries_[i].h;
    entries_[i].h = {};
    entries_[i].wait.kind = WaitKind::None;
    h.promise().state->done = true;
    --live_;
    ++dead_;
    h.destroy();  // may run user code (destructors of the parameters)
}

void Scheduler::Reap() {
    signals_ &= uint8_t(~kSignalEnded);
    ++walking_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.h && (e.wait.kind == WaitKind::Ended || infos_[i].stopRequested)) Finish(i);
    }
    --walking_;
    Compact();
}

void Scheduler::Rebind() {
    for (Entry& e : entries_)
        if (e.h) e.h.promise().wait = &e.wait;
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
    // Only between passes (entries are addressed by index while one runs), and only once
    // a quarter of the array is dead, so packing costs O(1) per finished sequence.
    if (walking_ || resuming_ != kNone || !resumeStack_.empty() || dead_ == 0 || dead_ * 4 < entries_.size()) return;
    size_t w = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].h) continue;
        if (w != i) {
            entries_[w] = entries_[i];
            infos_[w] = std::move(infos_[i]);
            entries_[w].h.promise().wait = &entries_[w].wait;
        }
        ++w;
    }
    entries_.resize(w);
    infos_.resize(w);
    dead_ = 0;
}

void Scheduler::Clear() {
    ++walking_;
    for (size_t i = 0; i < entries_.size(); ++i) Finish(i);
    --walking_;
    entries_.clear();
    infos_.clear();
    dead_ = 0;
    invokes_.clear();
}

}  // namespace engine
