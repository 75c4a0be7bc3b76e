/*
 * Runs one ad network through the SDK's static calls and its listener callbacks. CallAds registers
 * the listener, initialises the SDK and requests the first rewarded and interstitial ads. Ready
 * notifications then raise a flag per placement, the Has... checks read those flags, and the
 * Show... calls ask the SDK itself. When a rewarded or interstitial ad ends normally, the finish
 * callback tells the subscribers and receivers, clears the flag and requests the next ad, which
 * keeps the cycle going.
 */
#include "ads/intitialize_vendor_ads.h"

#include "ads/ad_log.h"
#include "ads/ad_receivers.h"
#include "ads/assign_ad_ids.h"
#include "ads/family_mode.h"
#include "platform/engine/log.h"

namespace game {

using services::ads::vendor::Advertisement;
using services::ads::vendor::ShowResult;

engine::Ref<IntitializeVendorAds> IntitializeVendorAds::instance;
services::ads::Signal<> IntitializeVendorAds::OnRewardedAdFinished;
services::ads::Signal<> IntitializeVendorAds::OnVideoAdFinished;

void IntitializeVendorAds::Awake() {
    instance = this;
    IsRewardedLoaded = IsVideoAdLoaded = IsBannerLoaded = IsInitialized = false;
}

void IntitializeVendorAds::CallAds() {
    // Registered before Initialize and the loads, so that a ready notification caused by them
    // finds this adapter already listening.
    listener_ = Advertisement::AddListener(*this);
    auto* hub = AssignAdIds::instance.Get();
    // Without a hub the SDK is still initialised, with an empty id and test mode off.
    Advertisement::Initialize(hub ? hub->vendorId : std::string(), hub && hub->IsTestModeForVendorAds);
    Advertisement::SetChildDirected(FamilyMode::On());
    Advertisement::Load(myPlacementIdRewarded);
    Advertisement::Load(myPlacementIdVideo);
    AdLog::Write("vendor", "rewarded", "request");
    AdLog::Write("vendor", "interstitial", "request");
    // Means that CallAds has run, not that the SDK has finished starting; BannerWhenReady asks the
    // SDK for that.
    IsInitialized = true;
}

// A check with a side effect: while no rewarded ad is flagged as loaded, each call after CallAds
// requests one. The first call may therefore answer false and a later one true, once
// OnVendorAdsReady has set the flag.
bool IntitializeVendorAds::HasRewardedVideoAd() {
    bool ok = false;
    if (IsInitialized) {
        if (IsRewardedLoaded) ok = true;
        else Advertisement::Load(myPlacementIdRewarded);
    }
    AdLog::Write("vendor", "rewarded", ok ? "available: yes" : "available: no");
    return ok;
}

// CallAds requests no banner, so the first call here does. ShowBannerAd returns at once while the
// flag is false, so callers need to ask here first.
bool IntitializeVendorAds::HasBannerAd() {
    if (!IsInitialized) return false;
    if (IsBannerLoaded) return true;
    Advertisement::Load(mybannerPlacement);
    return false;
}

// Unlike the rewarded check this requests nothing. Family mode can turn the answer to false even
// with an ad loaded.
bool IntitializeVendorAds::HasVideoAd() {
    bool ok = IsInitialized && IsVideoAdLoaded && FamilyMode::InterstitialAllowed();
    AdLog::Write("vendor", "interstitial", ok ? "available: yes" : "available: no");
    return ok;
}

void IntitializeVendorAds::ShowRewardedVideo() {
    // Readiness comes from the SDK at this moment, not from IsRewardedLoaded; when it is missing,
    // the call turns into a load request and nothing is shown.
    if (Advertisement::IsReady(myPlacementIdRewarded)) {
        AdLog::Write("vendor", "rewarded", "show");
        Advertisement::Show(myPlacementIdRewarded);
    } else {
        Advertisement::Load(myPlacementIdRewarded);
        engine::Log::Line("Rewarded video is not ready at the moment! Please try again later!");
    }
}

void IntitializeVendorAds::ShowInterstitialAd() {
    if (Advertisement::IsReady(myPlacementIdVideo)) {
        AdLog::Write("vendor", "interstitial", "show");
        Advertisement::Show(myPlacementIdVideo);
    } else {
        Advertisement::Load(myPlacementIdVideo);
        engine::Log::Line("Interstitial ad not ready at the moment! Please try again later!");
    }
}

void IntitializeVendorAds::ShowBannerAd() {
    if (!IsBannerLoaded) return;
    if (Advertisement::IsReady(mybannerPlacement)) {
        Advertisement::Banner::Show(mybannerPlacement);
    } else {
        Advertisement::Load(mybannerPlacement);
        engine::Log::Line("Banner ad not ready at the moment! Please try again later!");
    }
}

void IntitializeVendorAds::ShowBannerWithPlace(services::ads::vendor::BannerPosition ad) {
    // Kept in the field because the coroutine reads it only after its wait; a second call before
    // the SDK is up changes the place for both.
    bannerPosition = ad;
    StartCoroutine(BannerWhenReady(), "IntitializeVendorAds.Banner");
}

// Looks every half second and suspends in between, so the game keeps running while the SDK starts.
engine::Task IntitializeVendorAds::BannerWhenReady() {
    while (!Advertisement::isInitialized()) co_await engine::Wait(0.5f);
    Advertisement::Banner::SetPosition(bannerPosition);
    Advertisement::Banner::Show(mybannerPlacement);
}

void IntitializeVendorAds::HideBanner() { Advertisement::Banner::Hide(false); }

void IntitializeVendorAds::OnVendorAdsReady(const std::string& placementId) {
    if (placementId == myPlacementIdRewarded) {
        engine::Log::Line("rewarded ad is ready ");
        IsRewardedLoaded = true;
        AdLog::Write("vendor", "rewarded", "loaded");
    } else if (placementId == myPlacementIdVideo) {
        engine::Log::Line("video ad is ready ");
        IsVideoAdLoaded = true;
        AdLog::Write("vendor", "interstitial", "loaded");
    } else if (placementId == mybannerPlacement) {
        engine::Log::Line("video ad is ready ");
        IsBannerLoaded = true;
    }
}

void IntitializeVendorAds::OnVendorAdsDidError(const std::string&) {}
void IntitializeVendorAds::OnVendorAdsDidStart(const std::string&) {}

void IntitializeVendorAds::OnVendorAdsDidFinish(const std::string& placementId, ShowResult showResult) {
    if (showResult == ShowResult::Failed) {
        engine::Log::Warn("The ad did not finish due to an error.");
        AdLog::Write("vendor", placementId == myPlacementIdRewarded ? "rewarded" : "interstitial", "outcome: failed");
        return;
    }
    if (showResult == ShowResult::Skipped) {
        // Only the interstitial counts as watched when skipped. Any other placement leaves here
        // with no signal, no message and no new load.
        if (placementId != myPlacementIdVideo) {
            AdLog::Write("vendor", "rewarded", "outcome: skipped, no reward");
            return;
        }
        OnVideoAdFinished.Invoke();
        // Cleared before the receivers are told, so one that asks HasVideoAd from its handler gets
        // false. Subscribers of the signal above run earlier and still see the old flag.
        IsVideoAdLoaded = false;
        AdReceivers::ToInterstitial("AdWatched");
        AdLog::Write("vendor", "interstitial", "outcome: skipped");
        engine::Log::Line("video ad Skipped loading it again ");
        Advertisement::Load(myPlacementIdVideo);
        return;
    }
    // Failed and Skipped have returned above, so a reward is given only for a rewarded ad that ran
    // to its end.
    if (placementId == myPlacementIdRewarded) {
        OnRewardedAdFinished.Invoke();
        IsRewardedLoaded = false;
        AdReceivers::ToRewarded("VideoWatches");
        AdLog::Write("vendor", "rewarded", "outcome: reward");
        engine::Log::Line("rewasrded ad finished loading it again ");
        Advertisement::Load(myPlacementIdRewarded);
    } else if (placementId == myPlacementIdVideo) {
        OnVideoAdFinished.Invoke();
        IsVideoAdLoaded = false;
        AdReceivers::ToInterstitial("AdWatched");
        AdLog::Write("vendor", "interstitial", "outcome: finished");
        engine::Log::Line("video ad finished loading it again ");
        Advertisement::Load(myPlacementIdVideo);
    }
}

}  // namespace game
