// The engine is the world: the one object that owns the engine's state, the loaded
// scenes and their registry, the per-frame lists, the sequence scheduler, the tweens,
// the clock, the random generator and (through Local<T>) the state of the layers
// above (input, draw passes, animators, ...). Nothing of the engine is kept in statics
// elsewhere; the facades (Time, SceneManager, Tween, Random) read the current engine.
//
// One engine is current at a time: the one made last, or the one stepping (Step makes
// its engine current while it runs, so two engines side by side each step their own
// world). A component reaches its own engine by world(), a scene builder by
// scene.world().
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
#include "platform/engine/scene_registry.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/time.h"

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
    static bool HasCurrent() { return current_ != nullptr; }

    // Makes an engine current for a scope (reading or driving it between steps), and
    // restores the one before at its end.
    class Use {
    public:
        explicit Use(Engine& engine);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        Engine* outer_;
    };

    // State a layer above keeps per world: made on first use, destroyed with the
    // engine after its scenes (so OnDisable and OnDestroy may still reach it).
    template <typename T>
    T& Local();

    // One frame with the given real frame time (clamped to 1/3 s).
    void Step(float realDelta);
    void StepFrames(int frames, float dt = 1.f / 60.f);
    void StepSeconds(float seconds, float dt = 1.f / 60.f);

    Scheduler& scheduler() { return scheduler_; }
    TweenEngine& tweens() { return *tweens_; }
    TimeState& time() { return time_; }
    // The world's objects by handle (Ref resolves in the current engine's).
    HandleTable& handles() { return handles_; }
    SceneRegistry& sceneRegistry() { return registry_; }
    uint64_t (&randomState())[4] { return random_; }
    // Releasing unused assets (Resources::UnloadUnusedAssets), filled by the
    // presentation layer.
    std::function<void()>& unloadHook() { return unloadHook_; }
    // Told when a scene is about to be built (Resources::NotifySceneBuild).
    std::function<void(bool replacesAll)>& sceneBuildHook() { return sceneBuildHook_; }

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

    static inline Engine* current_ = nullptr;
    static void MakeCurrent(Engine* engine);
    static size_t NextLocalId();
    struct LocalBase {
        virtual ~LocalBase() = default;
    };
    template <typename T>
    struct LocalOf final : LocalBase {
        T value;
    };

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

    // Declared first so they go last; the handles last of all.
    HandleTable handles_;
    std::vector<std::unique_ptr<LocalBase>> locals_;
    TimeState time_;
    SceneRegistry registry_;
    std::function<void()> unloadHook_;
    std::function<void(bool)> sceneBuildHook_;
    uint64_t random_[4];
    Scheduler scheduler_;
    std::unique_ptr<TweenEngine> tweens_;
    std::vector<Hook> hooks_;
    int nextHook_ = 1;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> survivors_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<Handle> startQueue_;  // handles: a queued component may be freed first
    std::vector<Handle> startSpare_;  // the queue's other buffer (the two take turns)
    std::vector<Component*> updaters_;
    bool updaterHoles_ = false;
    std::vector<Handle> destroyObjects_;
    std::vector<Handle> destroyComponents_;
    // FlushDestroys' working lists, kept between frames with their room.
    struct FlushLists {
        std::vector<Handle> comps, objects;
        std::vector<GameObject*> doomed, stack;
        std::vector<Transform*> tops;
    };
    FlushLists flushLists_;
    std::vector<PendingLoad> loads_;
    Engine* previous_ = nullptr;
};

// The current engine's state of type T (Engine::Local). With no engine there is no
// world to keep it: a blank one each call, so reads find nothing and writes go nowhere.
template <typename T>
T& CurrentLocal() {
    if (Engine::HasCurrent()) [[likely]]
        return Engine::Current().Local<T>();
    static T none;
    none = T{};
    return none;
}

template <typename T>
T& Engine::Local() {
    static const size_t id = NextLocalId();  // one number per type, the same in every engine
    if (id >= locals_.size()) locals_.resize(id + 1);
    std::unique_ptr<LocalBase>& slot = locals_[id];
    if (!slot) slot = std::make_unique<LocalOf<T>>();
    return static_cast<LocalOf<T>*>(slot.get())->value;
}

}  // namespace engine
