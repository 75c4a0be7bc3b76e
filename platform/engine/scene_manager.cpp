#include "platform/engine/scene_manager.h"

#include <vector>

#include "platform/engine/engine.h"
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
}  // namespace

// The builder of a registered scene, or null (used by the engine).
const SceneBuilder* findBuilder(std::string_view name) {
    for (auto& e : registry())
        if (e.name == name) return &e.builder;
    return nullptr;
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

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (auto& e : registry()) names.push_back(e.name);
    return names;
}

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

}  // namespace engine
