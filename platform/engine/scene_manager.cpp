/*
 * A static front for the current engine: names and build indices are looked up in its registry,
 * and loads and unloads are passed on as requests. Registry lookups also work without an engine,
 * answering as if nothing were registered, but requests by name and questions about loaded scenes
 * need one. A load by index is first turned into a name, so both forms end in the same request.
 */
#include "platform/engine/scene_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
    Engine::Current().sceneRegistry().Register(std::move(name), buildIndex, std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Engine::HasCurrent() && Engine::Current().sceneRegistry().Find(name) != nullptr;
}

std::vector<std::string> SceneManager::RegisteredNames() {
    return Engine::HasCurrent() ? Engine::Current().sceneRegistry().Names() : std::vector<std::string>();
}

int SceneManager::BuildIndexOf(std::string_view name) {
    return Engine::HasCurrent() ? Engine::Current().sceneRegistry().BuildIndexOf(name) : -1;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    // No operation goes with the request, so the caller can't follow this load or hold back its
    // activation.
    Engine::Current().RequestLoad(std::string(name), mode, nullptr);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) Log::Error("Engine: no scene with build index {}", buildIndex);
    else LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // The request and the caller share this operation, so allowSceneActivation can still be set to
    // false after the call returns.
    Engine::Current().RequestLoad(std::string(name), mode, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("Engine: no scene with build index {}", buildIndex);
        auto op = std::make_shared<AsyncOperation>();
        // Marked done so that code waiting for it can go on; isDone alone therefore doesn't prove
        // that a scene was loaded.
        op->isDone = true;  // nothing loads; progress stays at 0
        return op;
    }
    return LoadSceneAsync(name, mode);
}

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    return Engine::HasCurrent() ? Engine::Current().sceneRegistry().NameOf(buildIndex) : std::string();
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    Engine::Current().RequestUnload(std::string(name), op);
    return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

Scene* SceneManager::GetSceneByName(std::string_view name) {
    // The first match wins if loaded scenes share a name. The pointer gives no ownership, so don't
    // keep it past the scene's unloading.
    for (auto& s : Engine::Current().scenes())
        if (s->name() == name) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() { return int(Engine::Current().scenes().size()); }

}  // namespace engine
