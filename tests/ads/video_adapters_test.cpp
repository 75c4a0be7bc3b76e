// The vendor, IronSource and AppLovin adapters: what each notification logs, delivers
// and loads next, with the exact lines of the game.
#include "ads/ads_initilizer.h"
#include "ads/initialize_iron_source.h"
#include "ads/intiize_lovin.h"
#include "ads/intitialize_vendor_ads.h"
#include "platform/services/ads/applovin_sdk.h"
#include "platform/services/ads/ironsource_sdk.h"
#include "platform/services/ads/vendor_sdk.h"
#include "tests/ads/ads_fixture.h"

namespace {

using ads_test::AdsTest;
using ads_test::Receiver;
using game::InitializeIronSource;
using game::IntiizeLovin;
using game::IntitializeVendorAds;
using services::ads::vendor::ShowResult;

// --- vendor network ----------------------------------------------------------------

TEST_F(AdsTest, VendorNotificationsSetFlagsDeliverAndLog) {
    // The returned receiver counts what the adapter delivers to the game, so the checks cover the
    // game's side as well as the log.
    auto* r = StartServices();
    h.Seconds(1);
    auto* v = IntitializeVendorAds::instance.Get();
    struct Case {
        const char* placement;
        std::optional<ShowResult> result;  // nullopt: the ready notification
        const char* line;
        int videoWatches, adWatched;
    };
    // Ready and finish notifications choose their text by placement. The ready text for
    // bannerPlacement is that of a video, so the placement that stands out there is rewardedVideo.
    // A skipped video still counts as an ad watched, while a skipped rewarded video gives nothing
    // and logs nothing.
    const Case cases[] = {
        {"rewardedVideo", std::nullopt, "rewarded ad is ready ", 0, 0},
        {"video", std::nullopt, "video ad is ready ", 0, 0},
        {"bannerPlacement", std::nullopt, "video ad is ready ", 0, 0},
        {"rewardedVideo", ShowResult::Finished, "rewasrded ad finished loading it again ", 1, 0},
        {"video", ShowResult::Finished, "video ad finished loading it again ", 0, 1},
        {"video", ShowResult::Skipped, "video ad Skipped loading it again ", 0, 1},
        {"rewardedVideo", ShowResult::Skipped, nullptr, 0, 0},
        {"rewardedVideo", ShowResult::Failed, "The ad did not finish due to an error.", 0, 0},
        {"video", ShowResult::Failed, "The ad did not finish due to an error.", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.placement << " " << (c.result ? int(*c.result) : -1));
        // History and receiver are cleared for each row, so the counts below belong to this
        // notification alone.
        engine::Log::ClearHistory();
        r->Clear();
        // The adapter's handlers are called directly, without showing an ad, so rows such as
        // Failed need no failing network.
        if (c.result) v->OnVendorAdsDidFinish(c.placement, *c.result);
        else v->OnVendorAdsReady(c.placement);
        // A row without a line demands complete silence, not just the absence of one known text.
        if (c.line) EXPECT_EQ(LogCount(c.line), 1);
        else EXPECT_TRUE(engine::Log::History().empty());
        EXPECT_EQ(r->videoWatches, c.videoWatches);
        EXPECT_EQ(r->adWatched, c.adWatched);
        bool video = std::string(c.placement) == "video";
        // Read in the same frame as the notification: the used video must be marked as gone at
        // once, although the next load has already been asked for. Skipping uses a video up just
        // as finishing does.
        if (video && (c.result == ShowResult::Finished || c.result == ShowResult::Skipped)) {
            EXPECT_FALSE(v->IsVideoAdLoaded);
        }
        // For a rewarded video the flag is checked only after Finished, the one result that pays a
        // reward.
        if (!video && c.result == ShowResult::Finished) {
            EXPECT_FALSE(v->IsRewardedLoaded);
        }
    }
}

TEST_F(AdsTest, VendorRewardedWatchedToTheEndRewardsOnceAndLoadsTheNext) {
    auto* r = StartServices();
    h.Seconds(1);
    auto* v = IntitializeVendorAds::instance.Get();
    ASSERT_TRUE(v->HasRewardedVideoAd());
    v->ShowRewardedVideo();
    // Covers the video itself and the load that follows it, so the flag below belongs to the next
    // video.
    h.Seconds(3);
    EXPECT_EQ(r->videoWatches, 1);
    EXPECT_TRUE(v->IsRewardedLoaded) << "the next rewarded video loaded";
    v->ShowRewardedVideo();  // shows the new one
    h.Seconds(3);
    // The total rises by exactly one for each showing, so the listener is not called twice and the
    // second video is a fresh one.
    EXPECT_EQ(r->videoWatches, 2);
}

TEST_F(AdsTest, VendorListenerGoesWithTheAdapter) {
    StartServices();
    // The adapter registers itself once with the SDK's static listener list. Had it stayed there
    // after its destruction, the SDK would call a dead object.
    h.Frames(1);
    EXPECT_EQ(services::ads::vendor::Advertisement::listenerCount(), 1u);
    engine::GameObject::Destroy(services);
    h.Frames(1);
    EXPECT_EQ(services::ads::vendor::Advertisement::listenerCount(), 0u);
}

// --- IronSource ----------------------------------------------------------------------

TEST_F(AdsTest, IronSourceLogsEveryNotificationOnceWithItsArguments) {
    auto* r = StartServices();
    h.Frames(1);
    using E = services::ads::ironsource::IronSourceEvents;
    using services::ads::ironsource::Error;
    using services::ads::ironsource::Placement;
    // Each row raises one SDK event through emit and names the exact line that it must log,
    // together with what reaches the game.
    struct Case {
        std::function<void()> emit;
        const char* line;
        int videoWatches, adWatched;
    };
    // The lambdas copy these values, so the amount 7, the name gems and the code 509 in the
    // expected lines come from here.
    const Placement p{"gems", 7};
    const Error e{509, "No fill"};
    // Spacing is part of the check: the show failures log "code :  509" with two spaces, but the
    // interstitial load failure logs "code: 509". Booleans are written as True and False. Only two
    // events reach the game: the reward counts as a video watched, and the closed interstitial as
    // an ad watched.
    const Case cases[] = {
        {[] { E::onRewardedVideoAvailabilityChangedEvent().Invoke(true); },
         "vendor-script: I got RewardedVideoAvailabilityChangedEvent, value = True", 0, 0},
        {[] { E::onRewardedVideoAvailabilityChangedEvent().Invoke(false); },
         "vendor-script: I got RewardedVideoAvailabilityChangedEvent, value = False", 0, 0},
        {[] { E::onRewardedVideoAdOpenedEvent().Invoke(); }, "vendor-script: I got RewardedVideoAdOpenedEvent", 0, 0},
        {[p] { E::onRewardedVideoAdRewardedEvent().Invoke(p); },
         "vendor-script: I got RewardedVideoAdRewardedEvent, amount = 7 name = gems", 1, 0},
        {[] { E::onRewardedVideoAdClosedEvent().Invoke(); }, "vendor-script: I got RewardedVideoAdClosedEvent", 0, 0},
        {[] { E::onRewardedVideoAdStartedEvent().Invoke(); }, "vendor-script: I got RewardedVideoAdStartedEvent", 0, 0},
        {[] { E::onRewardedVideoAdEndedEvent().Invoke(); }, "vendor-script: I got RewardedVideoAdEndedEvent", 0, 0},
        {[e] { E::onRewardedVideoAdShowFailedEvent().Invoke(e); },
         "vendor-script: I got RewardedVideoAdShowFailedEvent, code :  509, description : No fill", 0, 0},
        {[p] { E::onRewardedVideoAdClickedEvent().Invoke(p); },
         "vendor-script: I got RewardedVideoAdClickedEvent, name = gems", 0, 0},
        {[] { E::onInterstitialAdReadyEvent().Invoke(); }, "vendor-script: I got InterstitialAdReadyEvent", 0, 0},
        {[e] { E::onInterstitialAdLoadFailedEvent().Invoke(e); },
         "vendor-script: I got InterstitialAdLoadFailedEvent, code: 509, description : No fill", 0, 0},
        {[] { E::onInterstitialAdShowSucceededEvent().Invoke(); },
         "vendor-script: I got InterstitialAdShowSucceededEvent", 0, 0},
        {[e] { E::onInterstitialAdShowFailedEvent().Invoke(e); },
         "vendor-script: I got InterstitialAdShowFailedEvent, code :  509, description : No fill", 0, 0},
        {[] { E::onInterstitialAdClickedEvent().Invoke(); }, "vendor-script: I got InterstitialAdClickedEvent", 0, 0},
        {[] { E::onInterstitialAdOpenedEvent().Invoke(); }, "vendor-script: I got InterstitialAdOpenedEvent", 0, 0},
        {[] { E::onInterstitialAdClosedEvent().Invoke(); }, "vendor-script: I got InterstitialAdClosedEvent", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::Log::ClearHistory();
        r->Clear();
        // The reward counts only for a shown video: opened first.
        if (c.videoWatches) E::onRewardedVideoAdOpenedEvent().Invoke();
        c.emit();
        // The opened event raised beforehand for the reward row logs a different line, so the
        // expected one is still found exactly once.
        EXPECT_EQ(LogCount(c.line), 1);
        EXPECT_EQ(r->videoWatches, c.videoWatches);
        EXPECT_EQ(r->adWatched, c.adWatched);
    }
}

TEST_F(AdsTest, IronSourceEnabledTwiceStillRewardsOnceAndLetsGoWhenDisabled) {
    auto* r = StartServices();
    h.Seconds(1);
    auto* iron = InitializeIronSource::instance.Get();
    size_t connected = services::ads::ironsource::IronSourceEvents::handlerCount();
    // One handler for each event in the table of the previous test: 8 for rewarded videos and 7
    // for interstitials.
    EXPECT_EQ(connected, 15u);
    // Disabling must disconnect every handler that enabling connected. If one stayed behind, a
    // further round would push the count above 15 and a single video would pay more than once.
    iron->SetEnabled(false);
    EXPECT_EQ(services::ads::ironsource::IronSourceEvents::handlerCount(), 0u);
    iron->SetEnabled(true);
    iron->SetEnabled(false);
    iron->SetEnabled(true);
    EXPECT_EQ(services::ads::ironsource::IronSourceEvents::handlerCount(), 15u);
    ASSERT_TRUE(iron->HasIronSourceRewarded());
    engine::Log::ClearHistory();
    // Goes through a real showing, so the single reward and the single log line prove that no
    // handler is connected twice, beyond what the count says.
    iron->ShowIronRewarded();
    h.Seconds(3);
    EXPECT_EQ(r->videoWatches, 1);
    EXPECT_EQ(LogCount("vendor-script: I got RewardedVideoAdRewardedEvent, amount = 10 name = coins"), 1);
    // Destruction has to disconnect the handlers too, because the event lists are static and
    // outlive the adapter.
    engine::GameObject::Destroy(services);
    h.Frames(1);
    EXPECT_EQ(services::ads::ironsource::IronSourceEvents::handlerCount(), 0u);
}

// --- AppLovin --------------------------------------------------------------------------

TEST_F(AdsTest, AppLovinNotificationsTable) {
    auto* r = StartServices();
    h.Seconds(1);
    auto* lovin = IntiizeLovin::instance.Get();
    ASSERT_TRUE(lovin->IsInitialized);
    using services::ads::applovin::AppLovin;
    // A row feeds one or more event strings in order, since the meaning of an approval depends on
    // what came before it.
    struct Case {
        std::vector<const char*> events;
        int videoWatches, rewardedFailed, adWatched;
        // The expected value of the static isEarly flag once all events of the row have been
        // handled.
        bool earlyAfter;
        bool reloads;  // a rewarded load starts
    };
    // USERCLOSEDEARLY sets isEarly. A valid approval after it pays nothing, clears the flag and
    // loads the next video. An approval with an empty amount is malformed and stops before both
    // steps, so in the fourth row the flag stays true and no load starts. LOADFAILED reports a
    // failure to the game even with a suffix, but only the exact text loads again.
    const Case cases[] = {
        {{"REWARDAPPROVEDINFO|10|coins"}, 1, 0, 0, false, true},
        {{"USERCLOSEDEARLY", "REWARDAPPROVEDINFO|10|coins"}, 0, 0, 0, false, true},
        {{"REWARDAPPROVEDINFO|abc|coins"}, 0, 0, 0, false, false},  // malformed: nothing further
        {{"USERCLOSEDEARLY", "REWARDAPPROVEDINFO||coins"}, 0, 0, 0, true, false},
        {{"VIDEOSTOPPED"}, 0, 1, 0, false, false},
        {{"LOADFAILED"}, 0, 1, 0, false, true},
        {{"LOADFAILED|204"}, 0, 1, 0, false, false},  // contains it, is not exactly it: no reload
        {{"HIDDENINTER"}, 0, 0, 1, false, false},
        {{"LOADED"}, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const char* e : c.events) trace += std::string(e) + " ";
        SCOPED_TRACE(trace);
        r->Clear();
        // The flag is static and the fourth row leaves it set, which would withhold rewards in
        // later rows.
        IntiizeLovin::isEarly = false;
        // Let the SDK's own load settle, then use the video up so a reload can be seen.
        h.Seconds(1);
        int loadsBefore = AppLovin::rewardedLoads();
        // A video that is still loaded could hide a reload, so it is shown and closed first.
        // Clearing the queue drops the notifications of that showing before they reach the
        // adapter, and the load count and receiver then start afresh.
        if (AppLovin::IsIncentInterstitialReady()) {
            AppLovin::ShowRewardedInterstitial();
            services::ads::TestAdScreen::current()->Close();
            services::ads::SdkQueue::Clear();
            loadsBefore = AppLovin::rewardedLoads();
            r->Clear();
        }
        // The strings go straight into the adapter's handler, and the results are checked in the
        // same frame.
        for (const char* e : c.events) lovin->onAppLovinEventReceived(e);
        EXPECT_EQ(r->videoWatches, c.videoWatches);
        EXPECT_EQ(r->rewardedFailed, c.rewardedFailed);
        EXPECT_EQ(r->adWatched, c.adWatched);
        EXPECT_EQ(IntiizeLovin::isEarly, c.earlyAfter);
        // Compares with the count taken just before the events, so loads from the setup or from
        // earlier rows do not matter.
        EXPECT_EQ(AppLovin::rewardedLoads() > loadsBefore, c.reloads);
    }
}

// The SDK can be started by two components on the same object, and their order is not fixed. Both
// orders must end with the adapter initialized and able to get a video.
TEST_F(AdsTest, AppLovinStaysStartedWhicheverStartsFirst) {
    for (bool adapterFirst : {true, false}) {
        SCOPED_TRACE(adapterFirst ? "adapter before the start-up" : "start-up before the adapter");
        ads_test::ResetAdServices();
        game::AssignAdIds::_lovinid = "LOVIN-SDK-KEY-666";  // no hub here: its key in effect
        auto* g = engine::GameObject::Create("Lovin");
        // The order in which the components are added is what differs between the two rounds.
        if (!adapterFirst) g->AddComponent<game::AdsInitilizer>();
        auto* lovin = g->AddComponent<IntiizeLovin>();
        if (adapterFirst) g->AddComponent<game::AdsInitilizer>();
        g->AddComponent<services::ads::SdkRunner>();
        h.Frames(1);
        EXPECT_TRUE(lovin->IsInitialized);
        // The first answer is ignored, as a video need not be loaded yet. One second later it must
        // be there.
        lovin->HasRewardedAd();
        h.Seconds(1);
        EXPECT_TRUE(lovin->HasRewardedAd());
        // The first round's adapter must be gone before the other order is tried, as both rounds
        // use the same static state.
        engine::GameObject::Destroy(g);
        h.Frames(1);
    }
}

TEST_F(AdsTest, AppLovinEarlyCloseWithholdsTheReward) {
    auto* r = StartServices();
    h.Seconds(1);
    auto* lovin = IntiizeLovin::instance.Get();
    // Makes the simulated viewer close the video early, so the events come from the SDK in their
    // real order and not from the test.
    services::ads::SimNetwork::SetOverride("applovin", -1, services::ads::Viewer::ClosesEarly);
    ASSERT_TRUE(lovin->HasRewardedAd());
    lovin->ShowRewardedAd();
    h.Seconds(3);
    // An early close pays nothing and tells the game once that the video failed. The flag must be
    // false again afterwards, or the next video would lose its reward too.
    EXPECT_EQ(r->videoWatches, 0);
    EXPECT_EQ(r->rewardedFailed, 1) << "VIDEOSTOPPED";
    EXPECT_FALSE(IntiizeLovin::isEarly);
    // The second half shows that nothing carries over: after the wait a new video is ready, and
    // watching it to the end pays exactly once.
    services::ads::SimNetwork::SetOverride("applovin", -1, services::ads::Viewer::Watches);
    h.Seconds(1);
    ASSERT_TRUE(lovin->HasRewardedAd());
    lovin->ShowRewardedAd();
    h.Seconds(3);
    EXPECT_EQ(r->videoWatches, 1);
}

}  // namespace
