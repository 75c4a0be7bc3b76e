// The boy's spa tools: the drag of spa_drag.h on MaleSPAObj::instance.
#pragma once

#include "spa/spa_drag.h"

class MaleSPADrag : public SpaDrag {
protected:
    SpaObj* Controller() const override;
};
