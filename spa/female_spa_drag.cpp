#include "spa/female_spa_drag.h"

#include "spa/female_spa_obj.h"

SpaObj* FemaleSPADrag::Controller() const { return FemaleSPAObj::instance.Get(); }
