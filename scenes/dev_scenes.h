// Registers the developer test scene.
#pragma once

namespace scenes {
void RegisterDevScenes();
}
