// Popup animation of the menu's backdrop and popups: when the object is enabled it
// shows `Col` (if set) and grows to 1.1 in x and y over 0.3 s; when disabled it hides
// `Col` and snaps back to scale 1, so the next opening grows again.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace game {

class MainPanelEnable : public engine::Component {
public:
    static constexpr float kScale = 1.1f;
    static constexpr float kDuration = 0.3f;

    engine::Ref<engine::GameObject> Col;  // optional: shown together with the panel

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
