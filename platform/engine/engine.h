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

#include "platform/engine/scene_manager.h"
#include "platform/engine/scheduler.h"

namespace engine {

class Component;
class GameObject;
class TweenEngine;

enum class Phase { Input, Late, Physics, Draw, EndOfFrame, Count };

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
