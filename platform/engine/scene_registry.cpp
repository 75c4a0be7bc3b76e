/*
 * Keeps the entries in a vector searched from the front; names are unique, build indices needn't
 * be.
 */
#include "platform/engine/scene_registry.h"

namespace engine {

void SceneRegistry::Register(std::string name, int buildIndex, SceneBuilder builder) {
    for (auto& e : entries_)
        if (e.name == name) {
            // Replaced in place, so the scene keeps its position in Names().
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

const SceneBuilder* SceneRegistry::Find(std::string_view name) const {
    // The pointer leads into entries_, so don't hold it across a Register, which may move the
    // entries.
    for (auto& e : entries_)
        if (e.name == name) return &e.builder;
    return nullptr;
}

int SceneRegistry::BuildIndexOf(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return e.buildIndex;
    return -1;
}

std::string SceneRegistry::NameOf(int buildIndex) const {
    // The earliest entry wins: with A and then B registered under 3, NameOf(3) gives A.
    for (auto& e : entries_)
        if (e.buildIndex == buildIndex) return e.name;
    return {};
}

std::vector<std::string> SceneRegistry::Names() const {
    std::vector<std::string> names;
    for (auto& e : entries_) names.push_back(e.name);
    return names;
}

}  // namespace engine
