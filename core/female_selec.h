// The girl's activity hub (spa, makeup, dress-up, stage), a HubSelec (hub_selec.h).
#pragma once

#include "core/hub_selec.h"

namespace game {

class FemaleSelec : public HubSelec {
public:
    static constexpr const char* kLevelKey = "FemaleLevels";
    // Anchored x of the strip for level 0, 1, 2 and 3 or more.
    static constexpr float kSlide[] = {638.94f, -268.6f, -268.6f, -638.f};

    void Start() override;
    void AfterStart();

    void SPA_Click();
    void MakeUp_Click();
    void DressUp_Click();
    void StageDecor_Click();
};

}  // namespace game
