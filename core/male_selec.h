// The boy's activity hub: spa, dress-up, stage. Same shape as the girl's (HubSelec in
// hub_selec.h), with its own slide table and level key; it also logs its draw.
#pragma once

#include "core/hub_selec.h"

namespace game {

class MaleSelec : public HubSelec {
public:
    static constexpr const char* kLevelKey = "MaleLevels";
    // Anchored x of the strip for level 0, 1 and 2 or more.
    static constexpr float kSlide[] = {320.001f, -268.6f, -638.f, -638.f};

    void Start() override;
    void After_Start();

    void SPA_Click();
    void DressUp_Click();
    void StageDecor_Click();
};

}  // namespace game
