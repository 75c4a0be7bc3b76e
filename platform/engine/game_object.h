// Game objects: a name, an active flag, a transform and a list of components.
// "Active in the scene" means active itself and all its ancestors.
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/transform.h"

namespace engine {

class Scene;
class GameObject;

// A template object: a function that builds an object tree under `parent`.
using Prefab = std::function<GameObject*(Transform* parent)>;

class GameObject : public Object {
public:
    // Creates an active object under `parent`, or at the root of the scene being built
    // (the active scene at run time); in `storage` (object_storage.h) when given, with
    // its components.
    static GameObject* Create(std::string name, Transform* parent = nullptr,
                              std::pmr::memory_resource* storage = nullptr);
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Deferred to the end of the frame; children go with their parent.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // The first active object of that name in the loaded scenes, in hierarchy order.
    static GameObject* Find(std::string_view name);
    // Moves a root object into the survivors scene, which is never torn down.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool pendingDestroy() const { return pendingDestroy_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must derive from Component");
        std::pmr::memory_resource* storage = components_.get_allocator().resource();
        std::unique_ptr<T> owned(storage == std::pmr::new_delete_resource()
                                     ? new T(std::forward<Args>(args)...)
                                     : new (*storage) T(std::forward<Args>(args)...));
        T* c = owned.get();
        static_assert(requires { &T::Update; },
                      "AddComponent: declare Update and the other lifecycle overrides public");
        // Only components that override Update join the per-frame list, and only those
        // that override Receive hear named notifications (so a notification costs the
        // same however many other components the object carries).
        constexpr bool updates = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
        constexpr bool receives = !std::is_same_v<decltype(&T::Receive), decltype(&Component::Receive)>;
        Attach(std::move(owned), updates, receives);
        return c;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::pmr::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Offers the name to every component of this object.
    void SendMessage(std::string_view message);

private:
    friend class Scene;
    friend class Transform;
    friend class Engine;
    friend class Component;
    GameObject(std::string name, Scene* scene, std::pmr::memory_resource* storage);

    void Attach(std::unique_ptr<Component> c, bool updates, bool receives);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    // Called after activeSelf or the parent changed: runs Awake/OnEnable or OnDisable
    // through the subtree when its state in the scene flipped.
    void HierarchyActiveChanged(bool wasActive);
    void ActivateTree();
    void DeactivateTree();
    void MoveToScene(Scene* target);

    std::string name_;
    Scene* scene_;
    Transform transform_;
    std::pmr::vector<std::unique_ptr<Component>> components_;  // in the object's storage
    std::vector<Component*> receivers_;  // the components that override Receive, in order
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool flushing_ = false;  // collected by the destroy flush under way
    size_t sceneSlot_ = 0;  // index in the owning scene's object list
};

template <typename T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

// Sends a named notification to an object; an empty target does nothing.
inline void SendMessage(GameObject* target, std::string_view message) {
    if (target) target->SendMessage(message);
}
inline void SendMessage(const Ref<GameObject>& target, std::string_view message) {
    SendMessage(target.Get(), message);
}

}  // namespace engine
