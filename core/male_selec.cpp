#include "core/male_selec.h"

#include <algorithm>

#include "core/level_keys.h"

void MaleSelec::Start() {
    StartHub(true, [this] { After_Start(); });
}

void MaleSelec::After_Start() {
    int level = levels::Get(kLevelKey);
    LayOut(level, kSlide[std::clamp(level, 0, 3)]);
}

void MaleSelec::SPA_Click() { OpenActivity("3.MaleSPA"); }
void MaleSelec::DressUp_Click() { OpenActivity("5.MaleDressUp"); }
void MaleSelec::StageDecor_Click() { OpenActivity("6.StageDecor"); }
