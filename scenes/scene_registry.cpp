#include "scenes/scene_registry.h"

namespace scenes {
void RegisterGameScenes() {}
}  // namespace scenes
