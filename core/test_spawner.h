// Developer test: each time the Space key goes down, a copy of testObject appears at a
// random integer position x in [-20, 20), y in [-15, 15), z in [0, 30), unrotated, and
// is destroyed 5 s later.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace game {

class Test : public engine::Component {
public:
    engine::Prefab testObject;

    static constexpr float kLifetime = 5;

    // A Space press from an on-screen button, for screens without a keyboard.
    static void PressSpace();

    void Update() override;
    // Makes one copy now; returns it.
    engine::GameObject* Spawn();
};

}  // namespace game
