// Family mode (switches.familyMode): child-directed tags on every network that has one,
// AppLovin left out, and no interstitial in the first 30 s of a run.
#include "ads/family_mode.h"

#include "ads/initialize_iron_source.h"
#include "ads/intiize_lovin.h"
#include "ads/intitialize_vendor_ads.h"
#include "platform/services/ads/ironsource_sdk.h"
#include "platform/services/ads/vendor_sdk.h"
#include "tests/ads/ads_fixture.h"

namespace {

using ads_test::AdsTest;

// Runs the usual services with family mode switched on by replacing one settings entry. The
// override must be in the fixture, because the settings are read before the test body can change
// them.
class FamilyMode : public AdsTest {
    std::string settingsText() const override {
        return ads_test::SettingsWith(R"("IsForFamily": false)", R"("familyMode": true)");
    }
};

TEST_F(FamilyMode, TagsEveryNetworkLeavesAppLovinOutAndHoldsInterstitialsBack) {
    StartServices();
    // Three seconds let the networks start and load. The missing interstitials below are then due
    // to the quiet period and not to ads that have yet to arrive.
    h.Seconds(3);
    for (const auto& r : services::ads::admob::MobileAds::requests()) EXPECT_TRUE(r.childDirected);
    EXPECT_TRUE(services::ads::vendor::Advertisement::childDirected());
    EXPECT_TRUE(services::ads::ironsource::IronSource::Agent().childDirected());
    EXPECT_FALSE(game::IntiizeLovin::instance->IsInitialized);
    EXPECT_FALSE(game::IntiizeLovin::instance->HasRewardedAd());

    auto* admob = game::IntitializeAdmobAds::_instance.Get();
    auto* vendor = game::IntitializeVendorAds::instance.Get();
    auto* iron = game::InitializeIronSource::instance.Get();
    EXPECT_FALSE(admob->HasAdmobInterstialAvaible());
    EXPECT_FALSE(vendor->HasVideoAd());
    EXPECT_FALSE(iron->HasIronSourceInter());
    EXPECT_TRUE(admob->HasRewardedAvaiable()) << "rewarded videos are the player's choice";
    // Together with the three seconds above this passes the end of the quiet period, so the same
    // three queries must now turn true without any further call.
    h.Seconds(float(game::FamilyMode::kQuietSeconds));
    EXPECT_TRUE(admob->HasAdmobInterstialAvaible());
    EXPECT_TRUE(vendor->HasVideoAd());
    EXPECT_TRUE(iron->HasIronSourceInter());
}

// The counterpart without the switch. An interstitial is available after only 2 s, well inside the
// period that family mode would hold back.
TEST_F(AdsTest, WithoutFamilyModeNothingIsHeldBack) {
    StartServices();
    h.Seconds(2);
    EXPECT_TRUE(game::IntitializeAdmobAds::_instance->HasAdmobInterstialAvaible());
    EXPECT_TRUE(game::IntiizeLovin::instance->IsInitialized);
    EXPECT_FALSE(services::ads::vendor::Advertisement::childDirected());
}

}  // namespace
