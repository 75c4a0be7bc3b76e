#include "spa/male_mask_over.h"

#include "spa/male_spa_obj.h"

SpaObj* MaleMaskOver::Controller() const { return MaleSPAObj::instance.Get(); }
