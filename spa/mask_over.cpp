#include "spa/mask_over.h"

#include "spa/female_spa_obj.h"

SpaObj* MaskOver::Controller() const { return FemaleSPAObj::instance.Get(); }
