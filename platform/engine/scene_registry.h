// The scenes an engine can build: a builder under an exact name and a build index.
// Each engine has its own (Engine::sceneRegistry()); SceneManager::Register fills the
// current engine's. Registering a name again replaces its builder and index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"

namespace engine {

class SceneRegistry {
public:
    void Register(std::string name, int buildIndex, SceneBuilder builder);
    const SceneBuilder* Find(std::string_view name) const;  // null when unknown
    int BuildIndexOf(std::string_view name) const;          // -1 when unknown
    std::string NameOf(int buildIndex) const;               // empty when unknown
    std::vector<std::string> Names() const;                 // in registration order
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
