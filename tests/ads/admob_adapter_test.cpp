// The AdMob adapter: its start-up order, one reward per shown video however often the
// rewarded set-up ran, the child-directed tags, and what a replaced interstitial keeps.
#include "ads/intitialize_admob_ads.h"

#include "tests/ads/ads_fixture.h"

namespace {

using ads_test::AdsTest;
using game::IntitializeAdmobAds;
using services::ads::AdKind;
using services::ads::admob::MobileAds;

class AdMob : public AdsTest {
protected:
    IntitializeAdmobAds* admob() { return IntitializeAdmobAds::_instance.Get(); }
};

// The start-up answer comes somewhere between the first frame and 0.4 s. Requests go out only
// then, and each simulated fill takes another 0.5 s, hence the further second before availability
// is checked.
TEST_F(AdMob, StartUpRequestsInterstitialThenRewardedThenSetsInitialised) {
    StartServices();
    h.Frames(1);
    EXPECT_FALSE(admob()->IsInitialized);
    EXPECT_FALSE(admob()->HasRewardedAvaiable()) << "nothing before the start-up answer";
    EXPECT_TRUE(MobileAds::requests().empty());
    h.Seconds(0.4f);
    EXPECT_TRUE(admob()->IsInitialized);
    const auto& r = MobileAds::requests();
    // At least two, since other requests, such as a banner's, may follow; only the order of the
    // first two matters.
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[0].kind, AdKind::Interstitial);
    EXPECT_EQ(r[1].kind, AdKind::Rewarded);
    h.Seconds(1);
    EXPECT_TRUE(admob()->HasAdmobInterstialAvaible());
    EXPECT_TRUE(admob()->HasRewardedAvaiable());
}

TEST_F(AdMob, ARewardAfterSeveralMissesIsCountedOnce) {
    auto* receiver = StartServices();
    // Set before a frame has run, so even the first load meets a fill rate of 0.
    services::ads::SimNetwork::SetOverride("admob", 0, std::nullopt);
    h.Seconds(1);
    for (int i = 0; i < 5; ++i) {  // each miss runs the full rewarded set-up again
        EXPECT_FALSE(admob()->HasRewardedAvaiable());
        h.Seconds(1);
    }
    EXPECT_EQ(receiver->rewardedFailed, 6) << "the first load and five set-ups failed";
    services::ads::SimNetwork::SetOverride("admob", 1, std::nullopt);
    // Still false although ads now fill: this check only starts the load that the next one finds.
    EXPECT_FALSE(admob()->HasRewardedAvaiable());
    h.Seconds(1);
    ASSERT_TRUE(admob()->HasRewardedAvaiable());
    // Cleared so that the count after the show holds only the close.
    receiver->rewardedFailed = 0;
    admob()->ShowRewardedAds();
    h.Seconds(3);
    EXPECT_EQ(receiver->videoWatches, 1);
    EXPECT_EQ(receiver->rewardedFailed, 1) << "the close";
    EXPECT_EQ(LogContaining("HandleRewardBasedVideoRewarded event received for 10 coins"), 1);
    // Repeated set-ups must not pile up handlers; a second reward handler would have made
    // videoWatches 2.
    EXPECT_EQ(services::ads::admob::RewardBasedVideoAd::Instance().handlerCount(), 7u);
}

class AdMobForFamily : public AdMob {
    std::string settingsText() const override {
        return ads_test::SettingsWith(R"("IsForFamily": false)", R"("IsForFamily": true)");
    }
};

TEST_F(AdMobForFamily, IsForFamilyTagsInterstitialAndRewardedOnly) {
    StartServices();
    h.Seconds(3);
    // Guards the loop: without a banner among the requests, the rule that banners stay untagged
    // would pass untested.
    bool sawBanner = false;
    for (const auto& r : MobileAds::requests()) {
        SCOPED_TRACE(std::string(services::ads::KindName(r.kind)));
        EXPECT_EQ(r.childDirected, r.kind != AdKind::Banner);
        sawBanner |= r.kind == AdKind::Banner;
    }
    EXPECT_TRUE(sawBanner);
}

TEST_F(AdMob, AReplacedInterstitialLosesItsHandlers) {
    auto* receiver = StartServices();
    h.Seconds(1.5f);
    ASSERT_TRUE(admob()->HasAdmobInterstialAvaible());
    // A weak pointer does not keep the ad alive, so it expires only if no handler or SDK list
    // still owns the replaced ad.
    std::weak_ptr<services::ads::admob::InterstitialAd> old = IntitializeAdmobAds::interstitial;
    admob()->RequestAdmobInterstitial();  // dropped without being destroyed
    EXPECT_EQ(old.lock(), nullptr) << "nothing keeps the dropped one";
    h.Seconds(1);
    admob()->ShowAdmobInterstialAd();
    h.Seconds(3);
    EXPECT_EQ(receiver->adWatched, 1);
    EXPECT_EQ(services::ads::admob::InterstitialAd::live(), 1) << "the closed one went, a new one loads";
}

TEST_F(AdMob, ShowingAnInterstitialBeforeItLoadedGoesToTheSdkUnchanged) {
    StartServices();
    // Falls between the start-up answer and the end of the 0.5 s load: initialised, but with no
    // interstitial ready. The adapter passes the show on, and the SDK logs it and opens nothing.
    h.Seconds(0.35f);
    ASSERT_TRUE(admob()->IsInitialized);
    admob()->ShowAdmobInterstialAd();
    h.Frames(2);
    EXPECT_FALSE(services::ads::TestAdScreen::showing());
    EXPECT_TRUE(engine::Log::Contains("shown before it loaded"));
}

}  // namespace
