/*
 * Fills in the boy's hooks of SpaObj; RegisterInstance must have run before a tool's drag can find
 * this controller.
 */
#include "spa/male_spa_obj.h"

#include "core/level_keys.h"
#include "spa/male_spa_drag.h"

namespace game {

void MaleSPAObj::RegisterInstance() { instance = this; }
const char* MaleSPAObj::LevelKey() const { return levels::kMale; }
void MaleSPAObj::AddDrag(engine::GameObject& tool) const { tool.AddComponent<MaleSPADrag>(); }

}  // namespace game
