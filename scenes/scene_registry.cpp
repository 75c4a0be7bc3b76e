#include "scenes/scene_registry.h"

#include "scenes/dev_scenes.h"
#include "scenes/flow_scenes.h"
#include "scenes/spa_scenes.h"

namespace scenes {

void RegisterGameScenes() {
    RegisterFlowScenes();
    RegisterSpaScenes();
    RegisterDevScenes();
}

}  // namespace scenes
