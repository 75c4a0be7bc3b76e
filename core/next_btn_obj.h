// The Next and Home buttons of the activity scenes (and Home elsewhere).
//
// NextClick shows the end-of-activity panel and the ad object at once; 0.6 s later
// Nee adds 10 to "BronzeTrophy" and returns to the hub of the chosen gender. HomeBtn
// loads `SceneName` and asks for the banner.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace game {

class NextBtnObj : public engine::Component {
public:
    static constexpr float kNeeDelay = 0.6f;
    static constexpr const char* kTrophy = "BronzeTrophy";
    static constexpr float kTrophyProgress = 10;

    std::string SceneName;                      // target of the Home button
    engine::Ref<engine::GameObject> FinalPanel;  // end-of-activity panel (stars)
    engine::Ref<engine::GameObject> AdsPrefa;    // enabling it asks for an interstitial

    void NextClick();
    void Nee();
    void HomeBtn();
};

}  // namespace game
