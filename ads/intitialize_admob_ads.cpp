/*
 * Runs AdMob's banner, interstitial and rewarded video, from SDK start to reload. CallAds starts
 * the SDK, whose answer reaches OnInitialized; that begins the banner coroutine, requests the two
 * full-screen ads and then sets IsInitialized, which RequestBanner and the availability checks
 * need. Each request connects its handlers and loads with the tag chosen by Request. The handlers
 * tell AdReceivers the outcome and request the next interstitial after a close, or the next video
 * after a reward. Exceptions in the start and request paths go to Report, so they do not reach the
 * caller.
 */
#include "ads/intitialize_admob_ads.h"

#include <fmt/format.h>

#include <stdexcept>

#include "ads/ad_log.h"
#include "ads/ad_receivers.h"
#include "ads/assign_ad_ids.h"
#include "ads/family_mode.h"
#include "ads/general_script.h"
#include "platform/engine/log.h"

namespace game {

using namespace services::ads::admob;
using services::ads::AdKind;

engine::Ref<IntitializeAdmobAds> IntitializeAdmobAds::_instance;
engine::Ref<BannerView> IntitializeAdmobAds::bannerView;
std::shared_ptr<InterstitialAd> IntitializeAdmobAds::interstitial;
RewardBasedVideoAd* IntitializeAdmobAds::rewardBasedVideo = nullptr;

namespace {
// The failure hook takes a place as well as a message; every report from this adapter passes the
// same fixed text for it.
void Report(const std::exception& e) { GeneralScript::SendExceptionEmail(e.what(), "function not set"); }
}  // namespace

void IntitializeAdmobAds::Awake() { _instance = this; }

void IntitializeAdmobAds::Start() {
    // The SDK's answer is always a later frame, so this never undoes a finished start.
    if (!MobileAds::initialized()) IsInitialized = false;
}

// Decides the child-directed tag. Family mode tags every request; otherwise both the caller's
// taggable and the hub's IsForFamily must be true. With family mode off and IsForFamily on, an
// interstitial (true) is tagged and a banner (false) is not. Without a hub nothing is tagged.
AdRequest IntitializeAdmobAds::Request(bool taggable) const {
    auto* hub = AssignAdIds::instance.Get();
    bool family = FamilyMode::On();
    return AdRequest{.childDirected = family || (taggable && hub && hub->IsForFamily)};
}

void IntitializeAdmobAds::CallAds() {
    try {
        engine::Ref<IntitializeAdmobAds> self = this;
        AdLog::Write("admob", "sdk", "start requested");
        // The callback holds a Ref and not this, because it runs in a later frame: if the
        // component is destroyed by then, the answer is dropped.
        MobileAds::Initialize([self] {
            if (auto* a = self.Get()) a->OnInitialized();
        });
    } catch (const std::exception& e) {
        Report(e);
    }
}

// The interstitial and rewarded requests catch their own exceptions, so a failure in either is
// reported there and the flag below is still set.
void IntitializeAdmobAds::OnInitialized() {
    try {
        StartBannerSequence();
        RequestAdmobInterstitial();
        CallRewardBasedVideo();
        IsInitialized = true;
    } catch (const std::exception& e) {
        Report(e);
    }
}

void IntitializeAdmobAds::StartBannerSequence() {
    // A disabled or inactive component starts no coroutine, so it gets no automatic banner;
    // RequestBanner can still be called directly.
    if (isActiveAndEnabled()) StartCoroutine(CallBanner(), "IntitializeAdmobAds.CallBanner");
}

engine::Task IntitializeAdmobAds::CallBanner() {
    // Runs until a banner exists, looking about once a second. While the hub is missing or its
    // switch is off it keeps waiting, so turning the switch on later still brings a banner, and a
    // request that failed before creating one is tried again on the next round. Once it has ended,
    // this loop does not bring back a banner that is destroyed.
    while (!bannerView) {
        co_await engine::Wait(1);
        // Looked at again after the wait: a banner asked for meanwhile (the menu's
        // ShowBanner) must not get a second one beside it.
        if (bannerView) break;
        auto* hub = AssignAdIds::instance.Get();
        if (hub && hub->showBanner == ShowBannerEnum::showBanner) RequestBanner();
    }
}

void IntitializeAdmobAds::RequestBanner() {
    // Before the SDK has answered the request is dropped, not queued; the banner coroutine makes
    // its own request later.
    if (!IsInitialized) return;
    try {
        auto* hub = AssignAdIds::instance.Get();
        if (!hub) throw std::runtime_error("no ad settings hub");
        // Any kind other than Simple_Banner becomes a smart banner. The position is passed on
        // unchanged, as the SDK's own code.
        BannerView* banner =
            BannerView::Create(hub->admobBanner, hub->bannerType == BannerType::Simple_Banner ? AdSize::Banner : AdSize::SmartBanner,
                               hub->adsPosition);
        bannerView = banner;
        // Drops the handlers of an earlier banner, so the list holds only those of the banner just
        // created.
        bannerConnections_.clear();
        bannerConnections_.push_back(banner->OnAdLoaded.AddListener([] {
            engine::Log::Line("HandleAdLoaded event received");
            AdLog::Write("admob", "banner", "loaded");
        }));
        bannerConnections_.push_back(banner->OnAdFailedToLoad.AddListener([](const std::string& m) {
            engine::Log::Line("HandleFailedToReceiveAd event received with message: " + m);
            AdLog::Write("admob", "banner", "no fill");
        }));
        bannerConnections_.push_back(banner->OnAdOpening.AddListener([] { engine::Log::Line("HandleAdOpened event received"); }));
        bannerConnections_.push_back(banner->OnAdClosed.AddListener([] { engine::Log::Line("HandleAdClosed event received"); }));
        bannerConnections_.push_back(
            banner->OnAdLeavingApplication.AddListener([] { engine::Log::Line("HandleAdLeavingApplication event received"); }));
        // Banners are never tagged for child-directed treatment, unless in family mode.
        banner->LoadAd(Request(false));
        AdLog::Write("admob", "banner", "request");
        // Shown first and hidden again if the hub does not want it. If HideBanner came during the
        // coroutine's wait, bannerRequested is false: the banner loads out of sight, and
        // ShowBanner later needs only to show it.
        banner->Show();
        if (!hub->bannerRequested) banner->Hide();  // a loading scene or the stage asked it away meanwhile
    } catch (const std::exception& e) {
        engine::Log::Line(std::string("Exception in requestion banner with msseage ") + e.what());
        Report(e);
    }
}

// This and the next two calls look the banner up through its handle, so they do nothing before the
// first request or once it is gone.
void IntitializeAdmobAds::ShowBanner() {
    if (auto* b = bannerView.Get()) b->Show();
}
void IntitializeAdmobAds::HideBanner() {
    if (auto* b = bannerView.Get()) b->Hide();
}
void IntitializeAdmobAds::DestoryBanner() {
    if (auto* b = bannerView.Get()) b->Destroy();
}

// Does not test IsInitialized, because OnInitialized calls it before setting that flag; such a
// test would drop the first request.
void IntitializeAdmobAds::RequestAdmobInterstitial() {
    try {
        auto* hub = AssignAdIds::instance.Get();
        interstitialConnections_.clear();  // the dropped interstitial loses its handlers
        interstitial = InterstitialAd::Create(hub ? hub->admobInterstial : std::string());
        // The static shared pointer owns the ad; this raw pointer is only a shorthand within the
        // function.
        InterstitialAd* ad = interstitial.get();
        interstitialConnections_.push_back(ad->OnAdLoaded.AddListener([] {
            engine::Log::Line("HandleAdLoaded event received");
            AdLog::Write("admob", "interstitial", "loaded");
        }));
        interstitialConnections_.push_back(ad->OnAdFailedToLoad.AddListener([](const std::string& m) {
            engine::Log::Line("HandleFailedToReceiveAd event received with message: " + m);
            AdLog::Write("admob", "interstitial", "no fill");
        }));
        interstitialConnections_.push_back(ad->OnAdOpening.AddListener([] { engine::Log::Line("HandleAdOpened event received"); }));
        interstitialConnections_.push_back(ad->OnAdClosed.AddListener([this] { HandleInterstitialClosed(); }));
        interstitialConnections_.push_back(
            ad->OnAdLeavingApplication.AddListener([] { engine::Log::Line("HandleAdLeavingApplication event received"); }));
        // Loaded only after the handlers are connected, so that no result can arrive unheard.
        ad->LoadAd(Request(true));
        AdLog::Write("admob", "interstitial", "request");
    } catch (const std::exception& e) {
        Report(e);
    }
}

// The receiver is told first, then the used ad is destroyed and a new one requested, because each
// InterstitialAd object here serves a single showing.
void IntitializeAdmobAds::HandleInterstitialClosed() {
    AdReceivers::ToInterstitial("AdWatched");
    AdLog::Write("admob", "interstitial", "outcome: closed");
    if (interstitial) interstitial->Destroy();
    RequestAdmobInterstitial();
    engine::Log::Line("HandleAdClosed event received");
}

bool IntitializeAdmobAds::HasAdmobInterstialAvaible() {
    bool ok = false;
    if (IsInitialized) {
        // There are three cases. Loaded and allowed answers yes. Loaded but inside the quiet
        // period answers no and keeps the ad: in family mode, a check at 12 s says no and one at
        // 30 s says yes for the same ad. Not loaded answers no and requests a new one.
        if (interstitial && interstitial->IsLoaded() && FamilyMode::InterstitialAllowed()) ok = true;
        else if (!(interstitial && interstitial->IsLoaded())) RequestAdmobInterstitial();
    }
    AdLog::Write("admob", "interstitial", ok ? "available: yes" : "available: no");
    return ok;
}

// Tests neither loading nor the quiet period, so callers should have a yes from
// HasAdmobInterstialAvaible first.
void IntitializeAdmobAds::ShowAdmobInterstialAd() {
    AdLog::Write("admob", "interstitial", "show");
    if (interstitial) interstitial->Show();
}

// Used for the first set-up and again whenever HasRewardedAvaiable finds nothing loaded. The
// handlers go in on the first call only, while the load at the end runs each time.
void IntitializeAdmobAds::CallRewardBasedVideo() {
    try {
        rewardBasedVideo = &RewardBasedVideoAd::Instance();
        RewardBasedVideoAd& v = *rewardBasedVideo;
        // Connected once: the SDK keeps every handler it is given, so connecting at each
        // set-up would count one reward many times.
        if (rewardedConnections_.empty()) {
            rewardedConnections_.push_back(v.OnAdLoaded.AddListener([] {
                engine::Log::Line("HandleRewardBasedVideoLoaded event received");
                AdLog::Write("admob", "rewarded", "loaded");
            }));
            rewardedConnections_.push_back(
                v.OnAdFailedToLoad.AddListener([this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); }));
            // Opening arms the reward; the rewarded handler uses it up and the closed handler
            // clears it.
            rewardedConnections_.push_back(v.OnAdOpening.AddListener([this] {
                rewardPending_ = true;
                engine::Log::Line("HandleRewardBasedVideoOpened event received");
            }));
            rewardedConnections_.push_back(
                v.OnAdStarted.AddListener([] { engine::Log::Line("HandleRewardBasedVideoStarted event received"); }));
            rewardedConnections_.push_back(
                v.OnAdRewarded.AddListener([this](const Reward& r) { HandleRewardBasedVideoRewarded(r); }));
            rewardedConnections_.push_back(v.OnAdClosed.AddListener([this] { HandleRewardBasedVideoClosed(); }));
            rewardedConnections_.push_back(v.OnAdLeavingApplication.AddListener(
                [] { engine::Log::Line("HandleRewardBasedVideoLeftApplication event received"); }));
        }
        auto* hub = AssignAdIds::instance.Get();
        v.LoadAd(Request(true), hub ? hub->admobRewarded : std::string());
        AdLog::Write("admob", "rewarded", "request");
    } catch (const std::exception& e) {
        Report(e);
    }
}

// Requests the next video without touching the handlers, which stay on the SDK's single shared
// object from one video to the next.
void IntitializeAdmobAds::LoadRewardBasedVideo() {
    try {
        auto* hub = AssignAdIds::instance.Get();
        RewardBasedVideoAd::Instance().LoadAd(Request(true), hub ? hub->admobRewarded : std::string());
        AdLog::Write("admob", "rewarded", "request");
    } catch (const std::exception& e) {
        Report(e);
    }
}

bool IntitializeAdmobAds::HasRewardedAvaiable() {
    bool ok = false;
    if (IsInitialized) {
        // Goes through the full set-up rather than LoadRewardBasedVideo, so handlers that are not
        // yet connected are added before the load.
        if (RewardBasedVideoAd::Instance().IsLoaded()) ok = true;
        else CallRewardBasedVideo();
    }
    AdLog::Write("admob", "rewarded", ok ? "available: yes" : "available: no");
    return ok;
}

void IntitializeAdmobAds::ShowRewardedAds() {
    AdLog::Write("admob", "rewarded", "show");
    RewardBasedVideoAd::Instance().Show();
}

// Traced for opened, rewarded, rewarded: the first reward finds the flag set, clears it, sends
// "VideoWatches" and loads the next video; the second returns at once, with no message and no
// extra load.
void IntitializeAdmobAds::HandleRewardBasedVideoRewarded(const Reward& reward) {
    if (!rewardPending_) return;  // one shown video rewards once
    rewardPending_ = false;
    AdReceivers::ToRewarded("VideoWatches");
    AdLog::Write("admob", "rewarded", "outcome: reward");
    engine::Log::Line(fmt::format("HandleRewardBasedVideoRewarded event received for {} {}", reward.amount, reward.type));
    LoadRewardBasedVideo();
}

// Requests nothing itself, so a lasting lack of ads does not turn into a loop of loads; the next
// HasRewardedAvaiable call tries again.
void IntitializeAdmobAds::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    AdReceivers::ToRewarded("RewardedVideoFailed");
    AdLog::Write("admob", "rewarded", "no fill");
    engine::Log::Line("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void IntitializeAdmobAds::HandleRewardBasedVideoClosed() {
    // From here a reward needs a new opening. No load starts on a close; if no video is loaded,
    // the next availability check requests one.
    rewardPending_ = false;
    AdReceivers::ToRewarded("RewardedVideoFailed");
    AdLog::Write("admob", "rewarded", "outcome: closed");
    engine::Log::Line("HandleRewardBasedVideoClosed event received");
}

}  // namespace game
