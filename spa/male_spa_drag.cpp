#include "spa/male_spa_drag.h"

#include "spa/male_spa_obj.h"

SpaObj* MaleSPADrag::Controller() const { return MaleSPAObj::instance.Get(); }
