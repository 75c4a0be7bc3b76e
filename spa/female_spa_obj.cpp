/*
 * Fills in the girl's hooks of SpaObj; tools given a drag here reach their controller through the
 * instance RegisterInstance sets.
 */
#include "spa/female_spa_obj.h"

#include "core/level_keys.h"
#include "spa/female_spa_drag.h"

namespace game {

void FemaleSPAObj::RegisterInstance() { instance = this; }
const char* FemaleSPAObj::LevelKey() const { return levels::kFemale; }
void FemaleSPAObj::AddDrag(engine::GameObject& tool) const { tool.AddComponent<FemaleSPADrag>(); }

}  // namespace game
