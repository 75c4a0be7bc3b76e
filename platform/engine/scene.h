// A loaded scene: its objects and their roots, built by the builder registered under
// its name (see SceneManager in scene_manager.h).
#pragma once

#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>


namespace engine {

class Engine;
class GameObject;
class Transform;

class Scene {
public:
    Scene(Engine& world, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // True once the scene has been activated (its objects got Awake/OnEnable).
    bool live() const { return live_; }
    // The engine the scene belongs to: what its builder and its components work in.
    Engine& world() const { return *world_; }

    // In `storage` (object_storage.h) when given.
    GameObject* Create(std::string name, Transform* parent = nullptr, std::pmr::memory_resource* storage = nullptr);
    const std::vector<Transform*>& roots() const { return roots_; }
    std::vector<Transform*>& rootsMutable() { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    // First object of that name in hierarchy order; active ones only unless asked.
    GameObject* Find(std::string_view name, bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class Engine;
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void Activate();
    void TearDown();

    Engine* world_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
