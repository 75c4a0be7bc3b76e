// A slot of a scene's character list (AllChrctrs): the figure is built the first time
// the slot is shown, so only the chosen one is rasterised. Components added to the
// slot after this one (a look controller) wake with the figure already there.
#pragma once

#include "platform/engine/component.h"
#include "scenes/kit/character_rig.h"

namespace scenes::kit {

class FigureSlot : public engine::Component {
public:
    CharacterSpec spec;
    bool blink = true;  // EyeBlinkBoy on "CloseEye"

    void Awake() override;
};

}  // namespace scenes::kit
