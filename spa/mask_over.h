// The girl's face hit area of the spa, a MaskOverBase (mask_over_base.h) that plays
// SoapSound and MaskSound.
#pragma once

#include "spa/mask_over_base.h"

namespace game {

class MaskOver : public MaskOverBase {
protected:
    SpaObj* Controller() const override;
    bool PlaysSounds() const override { return true; }
};

}  // namespace game
