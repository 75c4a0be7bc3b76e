/*
 * Owns a scene's objects and takes them from creation through activation to teardown. objects_
 * holds ownership in no meaningful order, while roots_ and the children lists hold plain pointers
 * that give the hierarchy its order. Adopt and Release change ownership only, so linking into the
 * hierarchy is a separate step.
 */
#include "platform/engine/scene.h"

#include <map>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace engine {

Scene::Scene(Engine& world, std::string name, int buildIndex)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { TearDown(); }

GameObject* Scene::Create(std::string name, Transform* parent, std::pmr::memory_resource* storage) {
    // A child must be owned by its parent's scene, so the call moves there, whichever scene it was
    // made on.
    if (parent && parent->gameObject().scene() != this)
        return parent->gameObject().scene()->Create(std::move(name), parent, storage);
    std::unique_ptr<GameObject> owned(storage ? new (*storage) GameObject(std::move(name), this, storage)
                                              : new GameObject(std::move(name), this, nullptr));
    GameObject* g = owned.get();
    Adopt(std::move(owned));
    g->transform_.parent_ = parent;
    g->transform_.LinkAtEnd(parent ? parent->children_ : roots_);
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
    // The last object fills the gap, which avoids shifting the rest. Releasing slot 1 of 4 moves
    // the object from slot 3 to 1, and its sceneSlot_ must follow or its own release would take
    // the wrong object.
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
    // An object awaiting destruction is passed over, but its children are still searched. An
    // inactive one above ends the search of its whole branch.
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
    // Set before the walk: objects created during it are missing from the snapshot and rely on the
    // scene being live already.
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
    // Components are destroyed through the engine while all objects still exist; only afterwards
    // are the root pointers dropped and the objects freed.
    for (auto& g : objects_)
        for (auto& c : g->components_) world_->DestroyComponent(c.get());
    roots_.clear();
    objects_.clear();
    live_ = false;
}

}  // namespace engine
