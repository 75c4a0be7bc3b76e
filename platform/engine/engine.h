// The engine: owns the loaded scenes, the per-frame lists, the sequence scheduler and
// the frame itself. One engine is current at a time (the game's, or a test's).
//
// One frame (Step):
//   1. Input hooks (pointer, buttons, keys).
//   2. Start for components that have not started; Update for enabled components.
//   3. Sequences whose wait is over and delayed calls; tweens; late hooks (web requests).
//   4. Physics hooks (collider overlaps, animators, particles).
//   5. Draw hooks.
//   6. End-of-frame sequences; deferred destroys; scene switches; end hooks (store commit).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/coroutine.h"
#include "platform/engine/scene.h"

namespace engine {

class Component;
class GameObject;
class TweenEngine;

enum class Phase { Input, Late, Physics, Draw, EndOfFrame, Count };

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
    };
    struct Info {
        Handle ownerHandle;
        Component* owner = nullptr;
        uint32_t id = 0;
        bool stopRequested = false;  // stopped while it ran: freed once it suspends
        std::string name;
    };
    // The waits other than the next frame: time, predicate, awaited sequence.
    bool DueSlow(size_t i);
    void Resume(size_t i);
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

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame with the given real frame time (clamped to 1/3 s).
    void Step(float realDelta);
    void StepFrames(int frames, float dt = 1.f / 60.f);
    void StepSeconds(float seconds, float dt = 1.f / 60.f);

    Scheduler& scheduler() { return scheduler_; }
    TweenEngine& tweens() { return *tweens_; }

    int AddHook(Phase phase, std::function<void()> fn);
    void RemoveHook(int id);

    // Scenes
    Scene* activeScene() const { return active_; }
    Scene& survivors() { return *survivors_; }
    Scene* buildingScene() const { return building_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    GameObject* Find(std::string_view name) const;
    // Loads the first scene right away (before the first frame).
    void LoadSceneNow(std::string_view name);

    // Internal to the engine's own classes.
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void QueueStart(Component* c);
    void AddUpdater(Component* c);
    void RemoveUpdater(Component* c);
    void RequestLoad(std::string name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op);
    void RequestUnload(std::string name, std::shared_ptr<AsyncOperation> op);
    // OnDisable (if due), OnDestroy, and every sequence and delayed call stopped.
    void DestroyComponent(Component* c);
    size_t updaterCount() const { return updaters_.size(); }

private:
    void RunStarts();
    void RunUpdates();
    void RunHooks(Phase phase);
    void FlushDestroys();
    void ProcessLoads();
    void BuildScene(const std::string& name, LoadSceneMode mode);
    void UnloadNow(Scene* scene);

    struct Hook {
        int id;
        Phase phase;
        std::function<void()> fn;
    };
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
        bool unload = false;
    };

    Scheduler scheduler_;
    std::unique_ptr<TweenEngine> tweens_;
    std::vector<Hook> hooks_;
    int nextHook_ = 1;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> survivors_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<Handle> startQueue_;  // handles: a queued component may be freed first
    std::vector<Component*> updaters_;
    bool updaterHoles_ = false;
    std::vector<Handle> destroyObjects_;
    std::vector<Handle> destroyComponents_;
    std::vector<PendingLoad> loads_;
    Engine* previous_ = nullptr;
};

}  // namespace engine
