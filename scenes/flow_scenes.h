// Registers the splash, main menu, loading scene, character selection, the hubs, the
// loading-screen demo ("LoadingDemo") and stand-ins for the activity scenes not built
// yet. Call it before the other registrations: a later registration of an activity
// scene replaces its stand-in.
#pragma once

namespace scenes {
void RegisterFlowScenes();
}
