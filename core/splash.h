// The splash scene's behaviour: starts the analytics services and, 3 s after the
// scene starts, loads the main menu in the background.
#pragma once

#include "platform/engine/component.h"

namespace game {

class Splash : public engine::Component {
public:
    static constexpr float kDelay = 3.f;

    void Start() override;
    // Loads "0.Mainmenu" asynchronously.
    void NextScene();
};

}  // namespace game
