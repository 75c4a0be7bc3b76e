// The AdMob adapter: starts the SDK, keeps the one banner, the current interstitial and
// the SDK's rewarded-video object, reloads them by fixed rules and reports outcomes to
// the registered receivers ("VideoWatches", "RewardedVideoFailed", "AdWatched").
//
// Subscriptions are owned here and go with the adapter: the rewarded handlers are
// connected once (however often the rewarded set-up runs, one reward is counted once),
// an interstitial that is replaced loses its handlers, and a banner's handlers go with
// its strip.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/services/ads/admob_sdk.h"

namespace game {

class IntitializeAdmobAds : public engine::Component {
public:
    static engine::Ref<IntitializeAdmobAds> _instance;
    static engine::Ref<services::ads::admob::BannerView> bannerView;
    static std::shared_ptr<services::ads::admob::InterstitialAd> interstitial;
    static services::ads::admob::RewardBasedVideoAd* rewardBasedVideo;

    bool IsInitialized = false;

    void Awake() override;
    void Start() override;

    void CallAds();
    engine::Task CallBanner();
    // Runs CallBanner on this adapter (the start-up callback and the main menu).
    void StartBannerSequence();
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void DestoryBanner();
    void RequestAdmobInterstitial();
    bool HasAdmobInterstialAvaible();
    void ShowAdmobInterstialAd();
    void CallRewardBasedVideo();
    void LoadRewardBasedVideo();
    bool HasRewardedAvaiable();
    void ShowRewardedAds();

    // Handlers (the SDK calls them through the connections below).
    void HandleRewardBasedVideoRewarded(const services::ads::admob::Reward& reward);
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoClosed();
    void HandleInterstitialClosed();

private:
    void OnInitialized();
    services::ads::admob::AdRequest Request(bool taggable) const;

    std::vector<services::ads::Connection> rewardedConnections_;
    std::vector<services::ads::Connection> interstitialConnections_;
    std::vector<services::ads::Connection> bannerConnections_;
    bool rewardPending_ = false;  // one reward per shown video
};

}  // namespace game
