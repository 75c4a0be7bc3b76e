#include "platform/engine/engine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/check.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"

namespace engine {

namespace {
// Simulated loading pace of an asynchronous load: progress gained per frame.
constexpr float kAsyncStep = 0.3f;
}  // namespace

Engine::Engine() : scheduler_(handles_), tweens_(std::make_unique<TweenEngine>(handles_)) {
    previous_ = current_;
    MakeCurrent(this);
    // The same sequence in every new world until it is seeded.
    const uint64_t unseeded[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
    std::copy(std::begin(unseeded), std::end(unseeded), random_);
    survivors_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    survivors_->live_ = true;
}

Engine::~Engine() {
    {
        // Scenes are torn down with this engine current, so OnDisable and OnDestroy
        // reach it (and not another engine side by side).
        Use self(*this);
        scenes_.clear();
        survivors_.reset();
        scheduler_.Clear();
        tweens_.reset();
        locals_.clear();
    }
    // Engines are made and destroyed as a stack; one destroyed out of turn is unlinked.
    if (current_ == this) {
        MakeCurrent(previous_);
    } else {
        for (Engine* e = current_; e; e = e->previous_)
            if (e->previous_ == this) e->previous_ = previous_;
    }
}

void Engine::MakeCurrent(Engine* engine) {
    current_ = engine;
    detail::currentTime = engine ? &engine->time_ : nullptr;
    detail::currentHandles = engine ? &engine->handles_ : nullptr;
}

Engine& Engine::Current() {
    if (!current_) {  // no safe value to return: nothing can run without an engine
        check::Fail(__FILE__, __LINE__, "Engine::Current: no engine exists; did you forget to create one?");
        std::abort();
    }
    return *current_;
}

Engine::Use::Use(Engine& engine) : outer_(current_) { MakeCurrent(&engine); }
Engine::Use::~Use() { MakeCurrent(outer_); }

size_t Engine::NextLocalId() {
    static size_t next = 0;  // numbers types, not worlds: every engine uses the same numbering
    return next++;
}

void Engine::Step(float realDelta) {
    Use self(*this);
    float dt = std::clamp(realDelta, 0.f, Time::kMaxDelta);
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += double(time_.deltaTime);
    time_.unscaledTime += double(dt);
    ++time_.frameCount;

    RunHooks(Phase::Input);
    RunStarts();
    RunUpdates();
    scheduler_.RunFrame();
    tweens_->Step();
    RunHooks(Phase::Late);
    RunHooks(Phase::Physics);
    RunHooks(Phase::Draw);
    scheduler_.RunEndOfFrame();
    FlushDestroys();
    ProcessLoads();
    RunHooks(Phase::EndOfFrame);
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::StepSeconds(float seconds, float dt) {
    int frames = int(std::ceil(seconds / dt - 1e-4f));
    StepFrames(frames, dt);
}

int Engine::AddHook(Phase phase, std::function<void()> fn) {
    hooks_.push_back({nextHook_, phase, std::move(fn)});
    return nextHook_++;
}

void Engine::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(Phase phase) {
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase) {
            auto fn = hooks_[i].fn;  // a hook may add or remove hooks
            fn();
        }
}

void Engine::QueueStart(Component* c) { startQueue_.push_back(c->handle()); }

void Engine::RunStarts() {
    if (startQueue_.empty()) return;
    std::vector<Handle> batch = std::move(startSpare_);  // its buffer, not a new one
    batch.clear();
    batch.swap(startQueue_);
    for (Handle h : batch) {
        auto* c = static_cast<Component*>(handles_.Get(h));
        if (!c) continue;  // freed before its first frame
        c->queuedStart_ = false;
        if (c->life_.destroyed || c->life_.started) continue;
        // Disabled again before its first frame: it starts when next enabled.
        if (!c->isActiveAndEnabled()) continue;
        c->RunStart();
    }
    batch.clear();
    startSpare_ = std::move(batch);
}

void Engine::AddUpdater(Component* c) {
    c->updateSlot_ = int(updaters_.size());
    updaters_.push_back(c);
}

void Engine::RemoveUpdater(Component* c) {
    if (c->updateSlot_ < 0) return;
    updaters_[size_t(c->updateSlot_)] = nullptr;
    c->updateSlot_ = -1;
    updaterHoles_ = true;
}

void Engine::RunUpdates() {
    size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (c && c->life_.Updating()) c->RunUpdate();
    }
    if (updaterHoles_) {
        updaterHoles_ = false;
        std::erase(updaters_, nullptr);
        for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateSlot_ = int(i);
    }
}

void Engine::QueueDestroy(GameObject* object) {
    object->pendingDestroy_ = true;
    destroyObjects_.push_back(object->handle());
}

void Engine::QueueDestroy(Component* component) { destroyComponents_.push_back(component->handle()); }

void Engine::DestroyComponent(Component* c) {
    if (c->life_.destroyed) return;
    c->RunDisable();
    if (c->awoken_) c->RunDestroy();
    c->life_.destroyed = true;
    scheduler_.StopOwner(c);
    scheduler_.CancelInvokes(c);
    RemoveUpdater(c);
}

void Engine::FlushDestroys() {
    if (destroyComponents_.empty() && destroyObjects_.empty()) return;
    // The lists of a flush are kept for the next one (a frame that destroys something
    // then reaches the heap only when it destroys more than any before it). Moved out
    // while in use: a flush started from inside this one gets lists of its own.
    FlushLists lists = std::move(flushLists_);
    auto& [comps, objects, doomed, stack, tops] = lists;
    // Destroys asked for by OnDestroy handlers run in the same flush.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        comps.clear();
        objects.clear();
        comps.swap(destroyComponents_);
        objects.swap(destroyObjects_);
        for (Handle h : comps) {
            auto* c = static_cast<Component*>(handles_.Get(h));
            if (!c) continue;
            DestroyComponent(c);
            std::erase(c->owner_->receivers_, c);
            auto& list = c->owner_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        // Every object of the round gets its OnDisable and OnDestroy calls first (children
        // first, in reverse, then the object itself), while the hierarchy is whole; then
        // all of them leave their sibling lists at once and are freed. So destroying k
        // children of one parent costs O(k + children), not k searches of the list.
        doomed.clear();  // parents before their children
        for (Handle h : objects) {
            auto* g = static_cast<GameObject*>(handles_.Get(h));
            if (!g || g->flushing_) continue;  // gone, or in a tree collected already
            const size_t first = doomed.size();
            stack.assign(1, g);
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                if (o->flushing_) continue;
                o->flushing_ = o->pendingDestroy_ = true;
                doomed.push_back(o);
                const auto& children = o->transform().children();
                for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
            }
            for (size_t i = doomed.size(); i-- > first;)
                for (size_t c = 0; c < doomed[i]->components_.size(); ++c)
                    DestroyComponent(doomed[i]->components_[c].get());
        }
        // The tops of the doomed trees leave their lists; what hangs under them goes along.
        tops.clear();
        for (GameObject* o : doomed) {
            Transform* parent = o->transform().parent();
            if (!parent || !parent->gameObject().flushing_) tops.push_back(&o->transform());
        }
        Transform::DetachAll(tops);
        for (size_t i = doomed.size(); i-- > 0;) doomed[i]->scene()->Release(doomed[i]).reset();
        doomed.clear();
        tops.clear();
    }
    flushLists_ = std::move(lists);
}

void Engine::RequestLoad(std::string name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op) {
    if (!registry_.Find(name)) {
        Log::Error("Engine: scene '{}' is not registered; did you forget SceneManager::Register?", name);
        if (op) op->isDone = true;
        return;
    }
    loads_.push_back({std::move(name), mode, std::move(op)});
}

void Engine::RequestUnload(std::string name, std::shared_ptr<AsyncOperation> op) {
    loads_.push_back({std::move(name), LoadSceneMode::Additive, std::move(op), true});
}

void Engine::ProcessLoads() {
    if (loads_.empty()) return;
    std::vector<PendingLoad> pending;
    pending.swap(loads_);
    std::vector<PendingLoad> keep;
    for (auto& l : pending) {
        if (l.unload) {
            for (auto& s : scenes_)
                if (s->name() == l.name) {
                    UnloadNow(s.get());
                    break;
                }
            if (l.op) l.op->progress = 1, l.op->isDone = true;
            continue;
        }
        if (l.op) {
            // Background load: progress creeps up; activation waits at 0.9 until allowed.
            if (l.op->progress < 0.9f) {
                l.op->progress = std::min(0.9f, l.op->progress + kAsyncStep);
                keep.push_back(std::move(l));
                continue;
            }
            if (!l.op->allowSceneActivation) {
                keep.push_back(std::move(l));
                continue;
            }
        }
        BuildScene(l.name, l.mode);
        if (l.op) l.op->progress = 1, l.op->isDone = true;
    }
    for (auto& l : keep) loads_.push_back(std::move(l));
}

void Engine::UnloadNow(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& p) { return p.get() == scene; });
    if (it == scenes_.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    owned->TearDown();
}

void Engine::BuildScene(const std::string& name, LoadSceneMode mode) {
    const SceneBuilder* builder = registry_.Find(name);
    if (!builder) return;
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) UnloadNow(scenes_.back().get());
        tweens_->KillOrphans();
    }
    scenes_.push_back(std::make_unique<Scene>(*this, name, registry_.BuildIndexOf(name)));
    Scene* scene = scenes_.back().get();
    if (mode == LoadSceneMode::Single || !active_) active_ = scene;
    building_ = scene;
    Resources::NotifySceneBuild(mode == LoadSceneMode::Single);
    (*builder)(*scene);
    building_ = nullptr;
    Log::Debug("Engine: scene '{}' loaded", name);
    scene->Activate();
}

void Engine::LoadSceneNow(std::string_view name) {
    Use self(*this);
    if (!registry_.Find(name)) {
        Log::Error("Engine: scene '{}' is not registered", name);
        return;
    }
    BuildScene(std::string(name), LoadSceneMode::Single);
}

GameObject* Engine::Find(std::string_view name) const {
    for (auto& s : scenes_)
        if (GameObject* g = s->Find(name)) return g;
    return survivors_->Find(name);
}

}  // namespace engine
