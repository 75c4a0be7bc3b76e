#include "scenes/flow_scenes.h"

namespace scenes {
void RegisterFlowScenes() {}
}  // namespace scenes
