// Scenes by name: built by a registered builder under an exact name and a build index.
// Loads happen at the end of the frame; asynchronous loads advance over frames and,
// with activation held back, wait at progress 0.9 until allowed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/coroutine.h"
#include "platform/engine/scene.h"

namespace engine {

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
    // Into the current engine's registry (Engine::sceneRegistry()).
    static void Register(std::string name, int buildIndex, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    static int BuildIndexOf(std::string_view name);  // -1 when unknown
    // Every registered scene name, in the order of registration.
    static std::vector<std::string> RegisteredNames();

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

}  // namespace engine
