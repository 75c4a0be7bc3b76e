/*
 * Feeds the girl's stored level and strip offset into the shared hub, with AfterStart handed over
 * as the delayed layout.
 */
#include "core/female_selec.h"
#include "core/scene_names.h"

#include <algorithm>

#include "core/level_keys.h"

namespace game {

void FemaleSelec::Start() {
    StartHub(false, [this] { AfterStart(); });
}

void FemaleSelec::AfterStart() {
    int level = levels::Get(kLevelKey);
    // The clamp guards the table index only: level 5 reads kSlide[3], while LayOut still receives
    // 5 and does its own clamping.
    LayOut(level, kSlide[std::clamp(level, 0, 3)]);
}

void FemaleSelec::SPA_Click() { OpenActivity(SceneName::FemaleSpa); }
void FemaleSelec::MakeUp_Click() { OpenActivity(SceneName::FemaleMakeUp); }
void FemaleSelec::DressUp_Click() { OpenActivity(SceneName::FemaleDressUp); }
void FemaleSelec::StageDecor_Click() { OpenActivity(SceneName::StageDecor); }

}  // namespace game
