/*
 * Creates objects in the right scene, carries active changes down the hierarchy to component
 * callbacks, and moves whole trees between scenes. SetActive and Attach lead to Awake and Enable
 * only when the scene is live and every ancestor is active. Destroy merely queues a handle, and
 * the engine frees the object when it flushes its queues late in the frame.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace engine {

// The component list draws its memory from storage, which must therefore outlive the object; null
// selects the ordinary heap.
GameObject::GameObject(std::string name, Scene* scene, std::pmr::memory_resource* storage)
    : name_(std::move(name)),
      scene_(scene),
      transform_(*this),
      components_(storage ? storage : std::pmr::new_delete_resource()) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent, std::pmr::memory_resource* storage) {
    if (parent) return parent->gameObject().scene()->Create(std::move(name), parent, storage);
    Engine& e = Engine::Current();
    // A scene under construction comes before the active one, because an additive load may build a
    // scene while another stays active.
    Scene* s = e.buildingScene() ? e.buildingScene() : e.activeScene();
    if (!s) s = &e.survivors();
    return s->Create(std::move(name), nullptr, storage);
}

GameObject* GameObject::Instantiate(const Prefab& prefab, Transform* parent) {
    return prefab ? prefab(parent) : nullptr;
}

// Queued in the object's own world, whichever is current.
void GameObject::Destroy(GameObject* object) {
    // QueueDestroy sets pendingDestroy_, so a second call for the same object queues nothing.
    if (object && !object->pendingDestroy_) object->scene()->world().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component) component->world().QueueDestroy(component);
}

GameObject* GameObject::Find(std::string_view name) { return Engine::Current().Find(name); }

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform& t = object->transform();
    if (t.parent()) {
        Log::Warn("Engine: DontDestroyOnLoad only works on root objects ('{}')", object->name());
        return;
    }
    Scene* target = &Engine::Current().survivors();
    // A repeated call returns here and keeps the object's place among the roots.
    if (object->scene_ == target) return;
    t.Detach();
    object->MoveToScene(target);
    t.LinkAtEnd(target->rootsMutable());
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flag flips, since the callbacks depend on the change in the hierarchy:
    // under an inactive parent it is false before and after, and nothing runs.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    HierarchyActiveChanged(was);
}

void GameObject::HierarchyActiveChanged(bool wasActive) {
    if (!scene_ || !scene_->live()) return;
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (now) ActivateTree();
    else DeactivateTree();
}

void GameObject::ActivateTree() {
    if (!activeSelf_ || pendingDestroy_) return;
    // Index loops: Awake may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->life_.destroyed) continue;
        c->RunAwake();
        // The remaining components and all children are skipped too, and get their turn at the
        // next activation.
        if (!activeInHierarchy()) return;  // Awake deactivated us
        if (c->life_.enabled) c->RunEnable();
    }
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().ActivateTree();
}

void GameObject::DeactivateTree() {
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RunDisable();
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        GameObject& child = transform_.children()[i]->gameObject();
        // A child switched off by its own flag is passed over with its whole subtree, which was
        // not active through it anyway.
        if (child.activeSelf_) child.DeactivateTree();
    }
}

void GameObject::Attach(std::unique_ptr<Component> owned, bool updates, bool receives) {
    Component* c = owned.get();
    c->owner_ = this;
    c->wantsUpdate_ = updates;
    components_.push_back(std::move(owned));
    if (receives) receivers_.push_back(c);
    // Registered even while inactive: RunUpdates asks life_.Updating() every frame, so enabling
    // and disabling leave the list alone.
    if (updates && Engine::HasCurrent()) Engine::Current().AddUpdater(c);
    if (scene_ && scene_->live() && activeInHierarchy()) {
        c->RunAwake();
        // Tested again because Awake may have deactivated the object or an ancestor.
        if (c->life_.enabled && activeInHierarchy()) c->RunEnable();
    }
}

void GameObject::SendMessage(std::string_view message) {
    // By index: a receiver may add components while it runs.
    for (size_t i = 0; i < receivers_.size(); ++i)
        if (!receivers_[i]->life_.destroyed) receivers_[i]->Receive(message);
}

void GameObject::MoveToScene(Scene* target) {
    if (scene_ == target) return;
    // The tree is listed in full, parents before children, before the first object changes owner.
    std::vector<GameObject*> tree;
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        tree.push_back(g);
        for (Transform* c : g->transform_.children()) collect(&c->gameObject());
    };
    collect(this);
    for (GameObject* g : tree) target->Adopt(g->scene_->Release(g));
}

}  // namespace engine
