// The IronSource SDK stand-in: the integration self-check, init with the app key,
// availability questions, show calls, the interstitial load, and the fifteen
// notifications of IronSourceEvents. After init the SDK loads a rewarded video by
// itself and reports each change of its availability; interstitials load on request.
#pragma once

#include <string>

#include "platform/services/ads/sdk_events.h"
#include "platform/services/ads/sim_network.h"

namespace services::ads::ironsource {

struct Placement {
    std::string rewardName = "coins";
    int rewardAmount = 10;
};

struct Error {
    int code = 0;
    std::string description;
};

struct IronSourceEvents {
    static Signal<bool>& onRewardedVideoAvailabilityChangedEvent();
    static Signal<>& onRewardedVideoAdOpenedEvent();
    static Signal<const Placement&>& onRewardedVideoAdRewardedEvent();
    static Signal<>& onRewardedVideoAdClosedEvent();
    static Signal<>& onRewardedVideoAdStartedEvent();
    static Signal<>& onRewardedVideoAdEndedEvent();
    static Signal<const Error&>& onRewardedVideoAdShowFailedEvent();
    static Signal<const Placement&>& onRewardedVideoAdClickedEvent();
    static Signal<>& onInterstitialAdReadyEvent();
    static Signal<const Error&>& onInterstitialAdLoadFailedEvent();
    static Signal<>& onInterstitialAdShowSucceededEvent();
    static Signal<const Error&>& onInterstitialAdShowFailedEvent();
    static Signal<>& onInterstitialAdClickedEvent();
    static Signal<>& onInterstitialAdOpenedEvent();
    static Signal<>& onInterstitialAdClosedEvent();
    // Handlers connected to all fifteen.
    static size_t handlerCount();
};

class IronSource {
public:
    static IronSource& Agent();

    void validateIntegration();
    // The SDK's meta data ("is_child_directed" = "true" in family mode).
    void setMetaData(const std::string& key, const std::string& value);
    bool childDirected() const { return childDirected_; }
    void init(const std::string& appKey);
    bool initialized() const { return initialized_; }
    bool isRewardedVideoAvailable() const { return rewardedReady_; }
    void showRewardedVideo();
    void loadInterstitial();
    bool isInterstitialReady() const { return interReady_; }
    void showInterstitial();

    static SimNetwork& network();
    void Reset();  // tests

private:
    void LoadRewarded();
    bool initialized_ = false;
    bool childDirected_ = false;
    bool rewardedReady_ = false, rewardedLoading_ = false;
    bool interReady_ = false, interLoading_ = false;
    int generation_ = 0;
};

}  // namespace services::ads::ironsource
