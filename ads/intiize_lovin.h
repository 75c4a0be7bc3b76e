// The AppLovin adapter: CallAds gives the SDK its key, starts it, loads a rewarded
// video, registers this object (by name) for AppLovin's text notifications and
// preloads an interstitial. The notifications turn into "VideoWatches" (a reward
// approved, unless the player closed early), "RewardedVideoFailed" (video stopped or a
// load failed) and "AdWatched" (interstitial hidden).
//
// Its flags are cleared when it is created, never at its scene start: whichever of
// this component and the start-up starts first, a started SDK stays started.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/services/ads/applovin_sdk.h"

namespace game {

class IntiizeLovin : public engine::Component, public services::ads::applovin::EventReceiver {
public:
    static engine::Ref<IntiizeLovin> instance;
    static bool isEarly;

    bool IsInitialized = false;

    void Awake() override;

    void CallAds();
    bool HasRewardedAd();
    void ShowRewardedAd();
    bool HasInterstitalAd();
    void ShowInterstitialAd();
    void LoadRewardedAd();
    void LoadInterstitialAd();

    void onAppLovinEventReceived(std::string_view ev) override;
};

}  // namespace game
