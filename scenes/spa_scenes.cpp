#include "scenes/spa_scenes.h"

#include "scenes/flow_builders.h"
#include "platform/engine/scene_manager.h"

namespace scenes {

void RegisterSpaScenes() {
    using engine::SceneManager;
    SceneManager::Register("3.FemaleSPA", flow::kFemaleSpa, [](engine::Scene& s) { BuildSpaScene(s, false); });
    SceneManager::Register("3.MaleSPA", flow::kMaleSpa, [](engine::Scene& s) { BuildSpaScene(s, true); });
}

}  // namespace scenes
