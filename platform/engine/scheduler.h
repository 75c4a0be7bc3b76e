// The scheduler of sequences (C++20 coroutines owned by components) and delayed calls,
// owned by the engine and run in frame steps 3 and 6.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/coroutine.h"
#include "platform/engine/handle.h"

namespace engine {

class Component;

// Runs the sequences (C++20 coroutines) owned by components, and delayed calls.
//
// Sequences are resumed in the order they were started. A sequence belongs to its owner:
// disabling or destroying the owner stops it (both go through StopOwner before the
// component's memory goes, which is what makes resuming without looking the owner up
// safe); without an owner it runs to its first wait only. A stop asked while the
// sequence itself runs (it disabled its own owner) takes effect when it next suspends:
// it reads done at once and is never resumed again.
//
// Storage: a contiguous array of {wait, handle} entries (what the due check reads) with
// the rest (owner, id, name) in a parallel array; the awaiters write the wait straight
// into the entry. A sequence waiting for the next frame costs a two-field test per frame.
class Scheduler {
public:
    explicit Scheduler(const HandleTable& handles) : handles_(&handles) {}
    Coroutine Start(Component* owner, Task task, std::string_view name);
    void StopOwner(const Component* owner);
    void Stop(uint32_t id);
    void Invoke(Component* owner, std::function<void()> fn, float delay);
    void CancelInvokes(const Component* owner);
    bool HasInvokes(const Component* owner) const;
    // Resumes every sequence whose wait (other than end of frame) is over.
    void RunFrame();
    void RunEndOfFrame();
    size_t running() const { return live_; }
    // The sequence being resumed right now (nested starts inherit its owner).
    static Component* CurrentOwner();
    void Clear();

private:
    static constexpr size_t kNone = ~size_t(0);
    struct alignas(32) Entry {  // a power of two: cheap to index
        WaitState wait;  // the promise's `wait` points here
        Task::Handle h;  // null once finished
        Handle owner;    // checked before each resume: one generation compare
    };
    struct Info {
        Component* owner = nullptr;
        uint32_t id = 0;
        bool stopRequested = false;  // stopped while it ran: freed once it suspends
        std::string name;
    };
    // The waits other than the next frame: time, predicate, awaited sequence.
    bool DueSlow(size_t i);
    // Resumes entry i in frame `frame` (stamped as the frame it suspends in).
    void Resume(size_t i, int frame, const HandleTable& handles);
    void LostOwner(size_t i);
    bool IsRunning(size_t i) const;
    void StopAt(size_t i);
    void Fail(size_t i);
    void Finish(size_t i);
    // Frees the sequences that ended or were stopped while running.
    void Reap();
    void Rebind();  // points every promise at its entry again (after the array moved)
    void RunInvokes();
    void Compact();

    struct Delayed {
        Handle owner;
        double at;
        std::function<void()> fn;
        bool cancelled = false;
    };
    const HandleTable* handles_;
    std::vector<Entry> entries_;
    std::vector<Info> infos_;
    std::vector<size_t> resumeStack_;  // entries resumed further out (nested starts)
    size_t resuming_ = kNone;          // the entry resumed last in this pass
    size_t live_ = 0;
    size_t dead_ = 0;       // finished entries not packed yet
    uint8_t signals_ = 0;   // SequenceSignal bits, set by the awaiters
    int walking_ = 0;       // > 0 while a pass addresses entries by index: no packing
    std::vector<Delayed> invokes_;
    uint32_t nextId_ = 1;
};

}  // namespace engine
