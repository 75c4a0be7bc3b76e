// The boy's spa tools: the drag of spa_drag.h on MaleSPAObj::instance.
#pragma once

#include "spa/spa_drag.h"

namespace game {

class MaleSPADrag : public SpaDrag {
protected:
    SpaObj* Controller() const override;
};

}  // namespace game
