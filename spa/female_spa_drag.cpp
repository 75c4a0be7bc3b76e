/*
 * Looks up the girl's controller on each call and caches nothing.
 */
#include "spa/female_spa_drag.h"

#include "spa/female_spa_obj.h"

namespace game {

SpaObj* FemaleSPADrag::Controller() const { return FemaleSPAObj::instance.Get(); }

}  // namespace game
