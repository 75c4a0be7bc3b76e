// The boy's face hit area: the marks and the bar of MaskOver (mask_over.h), without
// the soap and mask sounds.
#pragma once

#include "spa/mask_over.h"

namespace game {

class MaleMaskOver : public MaskOverBase {
protected:
    SpaObj* Controller() const override;
    bool PlaysSounds() const override { return false; }
};

}  // namespace game
