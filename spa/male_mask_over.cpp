/*
 * Reads the boy's controller from MaleSPAObj::instance at each call.
 */
#include "spa/male_mask_over.h"

#include "spa/male_spa_obj.h"

namespace game {

SpaObj* MaleMaskOver::Controller() const { return MaleSPAObj::instance.Get(); }

}  // namespace game
