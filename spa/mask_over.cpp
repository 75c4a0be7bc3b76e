/*
 * Binds the shared painting code to the FemaleSPAObj instance, fetched on each call.
 */
#include "spa/mask_over.h"

#include "spa/female_spa_obj.h"

namespace game {

SpaObj* MaskOver::Controller() const { return FemaleSPAObj::instance.Get(); }

}  // namespace game
