/*
 * Each handler looks up what it needs at the moment of the press, logs the outcome and acts,
 * keeping no state on the panel. Most fetch a network adapter through its static reference and ask
 * whether an ad is ready; the interstitial toggle works on the object set in adCaller instead.
 * Nothing is retried or queued, so a press that finds no ad ends with its log line. Only the
 * rewarded vendor ad reports back afterwards, through a callback.
 */
#include "core/ad_test_panel.h"

#include "ads/intiize_lovin.h"
#include "ads/intitialize_admob_ads.h"
#include "ads/intitialize_vendor_ads.h"
#include "platform/engine/log.h"
#include "platform/services/ads/vendor_sdk.h"

namespace game {

using services::ads::vendor::Advertisement;
using services::ads::vendor::ShowResult;

void test::TestInterstitial() {
    auto* caller = adCaller.Get();
    if (!caller) {
        engine::Log::Line("test: no interstitial caller set");
        return;
    }
    // The new state is the opposite of the caller's current one, so no separate flag can drift
    // from it.
    bool on = !caller->activeSelf();
    caller->SetActive(on);
    engine::Log::Line(on ? "test: interstitial caller on" : "test: interstitial caller off");
}

void test::interadmob() {
    auto* admob = IntitializeAdmobAds::_instance.Get();
    // The null test must stay first: && stops there, so readiness is not asked of a missing
    // adapter. Both cases share one log line.
    if (admob && admob->HasAdmobInterstialAvaible()) {
        engine::Log::Line("test: showing AdMob interstitial");
        admob->ShowAdmobInterstialAd();
    } else {
        engine::Log::Line("test: AdMob interstitial not ready");
    }
}

void test::rewardAdmob() {
    auto* admob = IntitializeAdmobAds::_instance.Get();
    if (admob && admob->HasRewardedAvaiable()) {
        engine::Log::Line("test: showing AdMob rewarded video");
        admob->ShowRewardedAds();
    } else {
        engine::Log::Line("test: AdMob rewarded video not ready");
    }
}

void test::CallBaner() {
    auto* admob = IntitializeAdmobAds::_instance.Get();
    if (!admob) {
        engine::Log::Line("test: no AdMob adapter");
        return;
    }
    engine::Log::Line("test: showing AdMob banner");
    // An existing banner view is shown; without one a banner is requested, and nothing here waits
    // for the result.
    if (IntitializeAdmobAds::bannerView) admob->ShowBanner();
    else admob->RequestBanner();
}

void test::CallApplovinInt() {
    auto* lovin = IntiizeLovin::instance.Get();
    if (lovin && lovin->HasInterstitalAd()) {
        engine::Log::Line("test: showing AppLovin interstitial");
        lovin->ShowInterstitialAd();
    } else {
        engine::Log::Line("test: AppLovin interstitial not preloaded");
    }
}

void test::CallApplovinRew() {
    auto* lovin = IntiizeLovin::instance.Get();
    if (lovin && lovin->HasRewardedAd()) {
        engine::Log::Line("test: showing AppLovin rewarded interstitial");
        lovin->ShowRewardedAd();
    } else {
        engine::Log::Line("test: AppLovin rewarded interstitial not ready");
    }
}

void test::ShowDefaultAd() {
    auto* vendor = IntitializeVendorAds::instance.Get();
    // The placement id lives on the adapter, so the null test guards reading it as well.
    if (vendor && Advertisement::IsReady(vendor->myPlacementIdVideo)) {
        engine::Log::Line("test: showing vendor ad");
        Advertisement::Show(vendor->myPlacementIdVideo);
    } else {
        engine::Log::Line("test: vendor ad not ready");
    }
}

void test::ShowRewardedAd() {
    auto* vendor = IntitializeVendorAds::instance.Get();
    if (!vendor || !Advertisement::IsReady(vendor->myPlacementIdRewarded)) {
        engine::Log::Line("test: vendor rewardedVideo not ready");
        return;
    }
    engine::Log::Line("test: showing vendor rewardedVideo");
    // The callback captures nothing, so it does not rely on this panel or the adapter still
    // existing when the result arrives.
    Advertisement::Show(vendor->myPlacementIdRewarded, [](ShowResult result) {
        switch (result) {
            case ShowResult::Failed: engine::Log::Line("Ad failed"); break;
            case ShowResult::Skipped: engine::Log::Line("Ad Skipped"); break;
            case ShowResult::Finished: engine::Log::Line("Ad Finished. Rewarding player..."); break;
        }
    });
}

}  // namespace game
