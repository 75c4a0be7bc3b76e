#include "platform/engine/scene.h"

#include <map>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace engine {
namespace {
struct Entry {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
};
std::vector<Entry>& registry() {
    static std::vector<Entry> r;
    return r;
}
std::function<void()>& unloadHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

// The builder of a registered scene, or null (used by the engine).
const SceneBuilder* findBuilder(std::string_view name) {
    for (auto& e : registry())
        if (e.name == name) return &e.builder;
    return nullptr;
}

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { TearDown(); }

GameObject* Scene::Create(std::string name, Transform* parent) {
    if (parent && parent->gameObject().scene() != this)
        return parent->gameObject().scene()->Create(std::move(name), parent);
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), this));
    GameObject* g = owned.get();
    Adopt(std::move(owned));
    if (parent) {
        g->transform_.parent_ = parent;
        parent->children_.push_back(&g->transform_);
    } else {
        roots_.push_back(&g->transform_);
    }
    return g;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    size_t slot = object->sceneSlot_;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
    return owned;
}

static GameObject* findIn(Transform* t, std::string_view name, bool includeInactive) {
    GameObject& g = t->gameObject();
    if (!includeInactive && !g.activeSelf()) return nullptr;
    if (g.name() == name && !g.pendingDestroy()) return &g;
    for (Transform* c : t->children())
        if (GameObject* f = findIn(c, name, includeInactive)) return f;
    return nullptr;
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    for (Transform* r : roots_)
        if (GameObject* f = findIn(r, name, includeInactive)) return f;
    return nullptr;
}

void Scene::Activate() {
    live_ = true;
    // A snapshot: Awake may move a root to the survivors scene or add new roots
    // (those added are activated as they are created, the scene being live).
    std::vector<Transform*> roots = roots_;
    for (Transform* r : roots) r->gameObject().ActivateTree();
}

void Scene::TearDown() {
    if (objects_.empty()) return;
    // Disable everything first, then destroy, so OnDestroy may still look at siblings.
    if (live_)
        for (size_t i = 0; i < roots_.size(); ++i) {
            GameObject& g = roots_[i]->gameObject();
            if (g.activeSelf()) g.DeactivateTree();
        }
    for (auto& g : objects_)
        for (auto& c : g->components_) Engine::Current().DestroyComponent(c.get());
    roots_.clear();
    objects_.clear();
    live_ = false;
}

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
    for (auto& e : registry())
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    registry().push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return findBuilder(name) != nullptr; }

int SceneManager::BuildIndexOf(std::string_view name) {
    for (auto& e : registry())
        if (e.name == name) return e.buildIndex;
    return -1;
}


void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    Engine::Current().RequestLoad(std::string(name), mode, nullptr);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) Log::Error("Engine: no scene with build index {}", buildIndex);
    else LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    Engine::Current().RequestLoad(std::string(name), mode, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("Engine: no scene with build index {}", buildIndex);
        auto op = std::make_shared<AsyncOperation>();
        op->isDone = true;  // nothing loads; progress stays at 0
        return op;
    }
    return LoadSceneAsync(name, mode);
}

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    for (auto& e : registry())
        if (e.buildIndex == buildIndex) return e.name;
    return {};
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    Engine::Current().RequestUnload(std::string(name), op);
    return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : Engine::Current().scenes())
        if (s->name() == name) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() { return int(Engine::Current().scenes().size()); }

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    if (unloadHook()) unloadHook()();
    op->progress = 1;
    op->isDone = true;
    return op;
}

void Resources::SetUnloadHook(std::function<void()> hook) { unloadHook() = std::move(hook); }

}  // namespace engine
