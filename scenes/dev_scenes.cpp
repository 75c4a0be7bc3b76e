#include "scenes/dev_scenes.h"

namespace scenes {
void RegisterDevScenes() {}
}  // namespace scenes
