// The survivors' services: one object "AdsManager" carrying the SDK runner, the ad
// settings hub, the reporting hook, the connectivity check, the four network adapters,
// their start-up and the analytics start. The hub moves the object to the survivors
// scene, so the services live for the whole run. Built by the splash, and by the app
// before a first scene chosen with --scene; while a hub lives it builds nothing and
// returns null.
#pragma once

#include "platform/engine/game_object.h"

namespace scenes {
engine::GameObject* BuildServices();
}
