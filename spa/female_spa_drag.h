// The girl's spa tools: the drag of spa_drag.h on FemaleSPAObj::instance.
#pragma once

#include "spa/spa_drag.h"

namespace game {

class FemaleSPADrag : public SpaDrag {
protected:
    SpaObj* Controller() const override;
};

}  // namespace game
