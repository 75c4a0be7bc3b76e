// The girl's spa tools: the drag of spa_drag.h on FemaleSPAObj::instance.
#pragma once

#include "spa/spa_drag.h"

class FemaleSPADrag : public SpaDrag {
protected:
    SpaObj* Controller() const override;
};
