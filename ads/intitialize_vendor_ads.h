// The vendor ad network's adapter: registered as the SDK's listener by CallAds (and
// unregistered when it goes), readiness flags kept from the SDK's ready notifications,
// "VideoWatches" when the rewarded placement finishes and "AdWatched" when the
// interstitial placement finishes or is skipped, each followed by the next load.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/services/ads/vendor_sdk.h"

namespace game {

class IntitializeVendorAds : public engine::Component, public services::ads::vendor::Listener {
public:
    static engine::Ref<IntitializeVendorAds> instance;
    static services::ads::Signal<> OnRewardedAdFinished;
    static services::ads::Signal<> OnVideoAdFinished;

    services::ads::vendor::BannerPosition bannerPosition = services::ads::vendor::BannerPosition::BottomCenter;
    std::string myPlacementIdRewarded = "rewardedVideo";
    std::string myPlacementIdVideo = "video";
    std::string mybannerPlacement = "bannerPlacement";
    bool IsRewardedLoaded = false, IsVideoAdLoaded = false, IsBannerLoaded = false;
    bool IsInitialized = false;

    void Awake() override;

    void CallAds();
    bool HasRewardedVideoAd();
    bool HasBannerAd();
    bool HasVideoAd();
    void ShowRewardedVideo();
    void ShowInterstitialAd();
    void ShowBannerAd();
    void ShowBannerWithPlace(services::ads::vendor::BannerPosition ad);
    void HideBanner();

    void OnVendorAdsReady(const std::string& placementId) override;
    void OnVendorAdsDidError(const std::string& message) override;
    void OnVendorAdsDidStart(const std::string& placementId) override;
    void OnVendorAdsDidFinish(const std::string& placementId, services::ads::vendor::ShowResult showResult) override;

private:
    engine::Task BannerWhenReady();
    services::ads::vendor::ListenerConnections listener_;
};

}  // namespace game
