#include "core/female_selec.h"

#include <algorithm>

#include "core/level_keys.h"

void FemaleSelec::Start() {
    StartHub(false, [this] { AfterStart(); });
}

void FemaleSelec::AfterStart() {
    int level = levels::Get(kLevelKey);
    LayOut(level, kSlide[std::clamp(level, 0, 3)]);
}

void FemaleSelec::SPA_Click() { OpenActivity("3.FemaleSPA"); }
void FemaleSelec::MakeUp_Click() { OpenActivity("4.FemaleMakeUp"); }
void FemaleSelec::DressUp_Click() { OpenActivity("5.FemaleDressUp"); }
void FemaleSelec::StageDecor_Click() { OpenActivity("6.StageDecor"); }
