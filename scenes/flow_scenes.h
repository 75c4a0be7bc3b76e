// Registers the splash, main menu, loading scene, character selection, the hubs, the
// loading-screen demo ("LoadingDemo") and stand-ins for the activity scenes not built
// yet. Order does not matter: a stand-in only takes a name nobody has registered, and
// a later registration of an activity scene replaces it.
#pragma once

namespace scenes {
void RegisterFlowScenes();
}
