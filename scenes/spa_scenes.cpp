/*
 * Gives both spa scenes one builder, wrapped in a lambda each that fixes the male flag, since the
 * registered callback receives only the scene.
 */
#include "scenes/spa_scenes.h"
#include "core/scene_names.h"

#include "scenes/flow_builders.h"
#include "platform/engine/scene_manager.h"

namespace scenes {

void RegisterSpaScenes() {
    using engine::SceneManager;
    SceneManager::Register(game::SceneName::FemaleSpa, flow::kFemaleSpa, [](engine::Scene& s) { BuildSpaScene(s, false); });
    SceneManager::Register(game::SceneName::MaleSpa, flow::kMaleSpa, [](engine::Scene& s) { BuildSpaScene(s, true); });
}

}  // namespace scenes
