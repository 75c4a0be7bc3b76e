#include "core/ad_test_panel.h"

#include "platform/engine/log.h"

namespace game {

TestAdNetworks& TestAdNetworks::Get() {
    static TestAdNetworks networks;
    return networks;
}

void test::TestInterstitial() {
    auto* caller = adCaller.Get();
    if (!caller) {
        engine::Log::Line("test: no interstitial caller set");
        return;
    }
    bool on = !caller->activeSelf();
    caller->SetActive(on);
    engine::Log::Line(on ? "test: interstitial caller on" : "test: interstitial caller off");
}

void test::interadmob() {
    if (TestAdNetworks::Get().admobInterstitialReady) engine::Log::Line("test: showing AdMob interstitial");
    else engine::Log::Line("test: AdMob interstitial not ready");
}

void test::rewardAdmob() {
    if (TestAdNetworks::Get().admobRewardedReady) engine::Log::Line("test: showing AdMob rewarded video");
    else engine::Log::Line("test: AdMob rewarded video not ready");
}

void test::CallBaner() { engine::Log::Line("test: showing AdMob banner"); }

void test::CallApplovinInt() {
    if (TestAdNetworks::Get().applovinInterstitialReady) engine::Log::Line("test: showing AppLovin interstitial");
    else engine::Log::Line("test: AppLovin interstitial not preloaded");
}

void test::CallApplovinRew() {
    if (TestAdNetworks::Get().applovinRewardedReady)
        engine::Log::Line("test: showing AppLovin rewarded interstitial");
    else engine::Log::Line("test: AppLovin rewarded interstitial not ready");
}

void test::ShowDefaultAd() {
    if (TestAdNetworks::Get().vendorDefaultReady) engine::Log::Line("test: showing vendor ad");
    else engine::Log::Line("test: vendor ad not ready");
}

void test::ShowRewardedAd() {
    const auto& networks = TestAdNetworks::Get();
    if (!networks.vendorRewardedReady) {
        engine::Log::Line("test: vendor rewardedVideo not ready");
        return;
    }
    switch (networks.vendorResult) {
        case TestAdNetworks::ShowResult::Failed: engine::Log::Line("Ad failed"); break;
        case TestAdNetworks::ShowResult::Skipped: engine::Log::Line("Ad Skipped"); break;
        case TestAdNetworks::ShowResult::Finished: engine::Log::Line("Ad Finished. Rewarding player..."); break;
    }
}

}  // namespace game
