/*
 * Resolves the boy's controller at each call, keeping no copy.
 */
#include "spa/male_spa_drag.h"

#include "spa/male_spa_obj.h"

namespace game {

SpaObj* MaleSPADrag::Controller() const { return MaleSPAObj::instance.Get(); }

}  // namespace game
