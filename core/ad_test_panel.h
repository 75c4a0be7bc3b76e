// Developer ad test panel: one handler per button. The ad networks are not wired in
// yet, so each handler asks a small placeholder network (TestAdNetworks) and logs what
// it did; the real adapters replace the placeholder.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace game {

// What the panel needs of the networks. Ready flags say whether each kind of ad could
// be shown; `vendorResult` is what the vendor network reports for "rewardedVideo".
struct TestAdNetworks {
    enum class ShowResult { Failed, Skipped, Finished };

    bool admobInterstitialReady = false;
    bool admobRewardedReady = false;
    bool applovinInterstitialReady = false;
    bool applovinRewardedReady = false;
    bool vendorDefaultReady = false;
    bool vendorRewardedReady = false;
    ShowResult vendorResult = ShowResult::Finished;

    static TestAdNetworks& Get();  // the process's placeholder
};

class test : public engine::Component {
public:
    engine::Ref<engine::GameObject> adCaller;  // object with an interstitial placement

    void TestInterstitial();  // toggles adCaller (turning it on asks for an interstitial)
    void interadmob();        // AdMob interstitial if ready
    void rewardAdmob();       // AdMob rewarded video if ready
    void CallBaner();         // AdMob banner
    void CallApplovinInt();   // AppLovin interstitial if preloaded
    void CallApplovinRew();   // AppLovin rewarded interstitial if ready
    void ShowDefaultAd();     // vendor network, default placement, if ready
    void ShowRewardedAd();    // vendor network, "rewardedVideo", if ready; logs the result
};

}  // namespace game
