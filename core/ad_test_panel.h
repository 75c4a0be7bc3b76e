// Developer ad test panel: one handler per button, each asking the network adapters
// (which are on the survivors' services object) and logging what it did. With no
// adapter in the run a handler only logs that.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace game {

class test : public engine::Component {
public:
    engine::Ref<engine::GameObject> adCaller;  // object with an interstitial placement

    void TestInterstitial();  // toggles adCaller (turning it on asks for an interstitial)
    void interadmob();        // AdMob interstitial if ready
    void rewardAdmob();       // AdMob rewarded video if ready
    void CallBaner();         // AdMob banner
    void CallApplovinInt();   // AppLovin interstitial if preloaded
    void CallApplovinRew();   // AppLovin rewarded interstitial if ready
    void ShowDefaultAd();     // vendor network, default placement ("video"), if ready
    void ShowRewardedAd();    // vendor network, "rewardedVideo", if ready; logs the result
};

}  // namespace game
