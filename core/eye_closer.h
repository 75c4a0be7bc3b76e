// The closes after a blinker went (see EyeBlinkBoy).
#pragma once

#include <initializer_list>

#include "platform/engine/component.h"

namespace game {

// The closes after a blinker went, owned by the sprite's object so they outlive the
// blinker and die with the object. One per object; it only carries the Invokes.
class EyeCloser : public engine::Component {
public:
    // Enables the sprite after each delay (seconds of game time).
    void CloseAfter(std::initializer_list<float> delays);
};

}  // namespace game
