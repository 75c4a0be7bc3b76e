// Scenes: built by a registered builder under an exact name and a build index.
// Loads happen at the end of the frame; asynchronous loads advance over frames and,
// with activation held back, wait at progress 0.9 until allowed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/coroutine.h"

namespace engine {

class GameObject;
class Transform;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // True once the scene has been activated (its objects got Awake/OnEnable).
    bool live() const { return live_; }

    GameObject* Create(std::string name, Transform* parent = nullptr);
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

    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

enum class LoadSceneMode { Single, Additive };

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    // co_await op  -> resumes once the operation is done.
    UntilAwaiter operator co_await() const {
        return Until([this] { return isDone; });
    }
};

class SceneManager {
public:
    // The registry is process-wide: the game registers its scenes once at start.
    static void Register(std::string name, int buildIndex, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    static int BuildIndexOf(std::string_view name);  // -1 when unknown

    // Replaces every loaded scene (Single) or adds one (Additive) at the end of the frame.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::string NameOfBuildIndex(int buildIndex);  // empty when unknown
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCount();  // loaded scenes, not counting survivors
};

// Asset housekeeping. Releasing unused assets is a hook the presentation layer fills;
// until then it completes at once.
class Resources {
public:
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    static void SetUnloadHook(std::function<void()> hook);
};

}  // namespace engine
