/*
 * Plugs the boy's stored level and slide table into the shared hub, with After_Start as the
 * delayed layout.
 */
#include "core/male_selec.h"
#include "core/scene_names.h"

#include <algorithm>

#include "core/level_keys.h"

namespace game {

void MaleSelec::Start() {
    StartHub(true, [this] { After_Start(); });
}

void MaleSelec::After_Start() {
    int level = levels::Get(kLevelKey);
    // Level 7 reads kSlide[3], -638, the same offset as level 2.
    LayOut(level, kSlide[std::clamp(level, 0, 3)]);
}

void MaleSelec::SPA_Click() { OpenActivity(SceneName::MaleSpa); }
void MaleSelec::DressUp_Click() { OpenActivity(SceneName::MaleDressUp); }
void MaleSelec::StageDecor_Click() { OpenActivity(SceneName::StageDecor); }

}  // namespace game
