// Registers the splash, main menu, loading scene, character selection, the hubs and the activity stand-ins.
#pragma once

namespace scenes {
void RegisterFlowScenes();
}
