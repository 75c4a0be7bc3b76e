#include "scenes/spa_scenes.h"

namespace scenes {
void RegisterSpaScenes() {}
}  // namespace scenes
