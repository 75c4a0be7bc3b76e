/*
 * Connects the IronSource SDK's notifications to the game's ad receivers and log, and answers
 * whether an ad can be shown. Start initialises the SDK and requests the first interstitial; after
 * that, each closed interstitial requests the next, while rewarded videos are only asked about and
 * shown, never loaded from here. The connections are made in OnEnable and held in connections_,
 * whose clearing ends them. rewardPending_ links the opened, rewarded and closed handlers, so that
 * one showing pays at most once.
 */
#include "ads/initialize_iron_source.h"

#include <fmt/format.h>

#include "ads/ad_log.h"
#include "ads/ad_receivers.h"
#include "ads/assign_ad_ids.h"
#include "ads/family_mode.h"
#include "platform/engine/log.h"

namespace game {

using namespace services::ads::ironsource;

engine::Ref<InitializeIronSource> InitializeIronSource::instance;

namespace {
constexpr const char* kPrefix = "vendor-script: I got ";
void Say(std::string_view text) { engine::Log::Line(std::string(kPrefix) + std::string(text)); }
}  // namespace

// The newest component takes over the static handle, even when an earlier one is still alive.
void InitializeIronSource::Awake() { instance = this; }

void InitializeIronSource::OnEnable() {
    // Connections still held mean the handlers are in place; a second set would deliver every
    // reward and close twice. OnDisable empties the list, so a later enable connects again.
    if (!connections_.empty()) return;
    using E = IronSourceEvents;
    auto& c = connections_;
    c.push_back(E::onRewardedVideoAvailabilityChangedEvent().AddListener([](bool available) {
        Say(std::string("RewardedVideoAvailabilityChangedEvent, value = ") + (available ? "True" : "False"));
        AdLog::Write("ironsource", "rewarded", available ? "loaded" : "not available");
    }));
    // Opening a video arms the reward. For the sequence opened, rewarded, rewarded, the first
    // reward clears the flag and sends "VideoWatches", and the second is logged by Say but stops
    // at the check.
    c.push_back(E::onRewardedVideoAdOpenedEvent().AddListener([this] {
        rewardPending_ = true;
        Say("RewardedVideoAdOpenedEvent");
    }));
    c.push_back(E::onRewardedVideoAdRewardedEvent().AddListener([this](const Placement& p) {
        Say(fmt::format("RewardedVideoAdRewardedEvent, amount = {} name = {}", p.rewardAmount, p.rewardName));
        if (!rewardPending_) return;  // one shown video rewards once
        rewardPending_ = false;
        AdLog::Write("ironsource", "rewarded", "outcome: reward");
        AdReceivers::ToRewarded("VideoWatches");
    }));
    c.push_back(E::onRewardedVideoAdClosedEvent().AddListener([this] {
        // Disarms a video that closed without a reward, so its flag cannot carry over to a later
        // notification.
        rewardPending_ = false;
        Say("RewardedVideoAdClosedEvent");
        AdLog::Write("ironsource", "rewarded", "outcome: closed");
    }));
    c.push_back(E::onRewardedVideoAdStartedEvent().AddListener([] { Say("RewardedVideoAdStartedEvent"); }));
    c.push_back(E::onRewardedVideoAdEndedEvent().AddListener([] { Say("RewardedVideoAdEndedEvent"); }));
    c.push_back(E::onRewardedVideoAdShowFailedEvent().AddListener([](const Error& e) {
        Say(fmt::format("RewardedVideoAdShowFailedEvent, code :  {}, description : {}", e.code, e.description));
        AdLog::Write("ironsource", "rewarded", "outcome: show failed");
    }));
    c.push_back(E::onRewardedVideoAdClickedEvent().AddListener(
        [](const Placement& p) { Say("RewardedVideoAdClickedEvent, name = " + p.rewardName); }));
    c.push_back(E::onInterstitialAdReadyEvent().AddListener([] {
        Say("InterstitialAdReadyEvent");
        AdLog::Write("ironsource", "interstitial", "loaded");
    }));
    c.push_back(E::onInterstitialAdLoadFailedEvent().AddListener([](const Error& e) {
        Say(fmt::format("InterstitialAdLoadFailedEvent, code: {}, description : {}", e.code, e.description));
        AdLog::Write("ironsource", "interstitial", "no fill");
    }));
    c.push_back(E::onInterstitialAdShowSucceededEvent().AddListener([] { Say("InterstitialAdShowSucceededEvent"); }));
    c.push_back(E::onInterstitialAdShowFailedEvent().AddListener([](const Error& e) {
        Say(fmt::format("InterstitialAdShowFailedEvent, code :  {}, description : {}", e.code, e.description));
        AdLog::Write("ironsource", "interstitial", "outcome: show failed");
    }));
    c.push_back(E::onInterstitialAdClickedEvent().AddListener([] { Say("InterstitialAdClickedEvent"); }));
    c.push_back(E::onInterstitialAdOpenedEvent().AddListener([] { Say("InterstitialAdOpenedEvent"); }));
    // The receiver hears of the close before the next interstitial is requested. This reload keeps
    // the cycle going, since HasIronSourceInter and ShowIronInter never load.
    c.push_back(E::onInterstitialAdClosedEvent().AddListener([] {
        AdReceivers::ToInterstitial("AdWatched");
        AdLog::Write("ironsource", "interstitial", "outcome: closed");
        IronSource::Agent().loadInterstitial();
        Say("InterstitialAdClosedEvent");
    }));
}

void InitializeIronSource::OnDisable() { connections_.clear(); }
void InitializeIronSource::OnDestroy() { connections_.clear(); }

void InitializeIronSource::Start() { StartIronSource(); }

void InitializeIronSource::StartIronSource() {
    auto& agent = IronSource::Agent();
    agent.validateIntegration();
    // The child-directed tag is set before init, so that it already applies when the SDK starts
    // up.
    if (FamilyMode::On()) agent.setMetaData("is_child_directed", "true");
    auto* hub = AssignAdIds::instance.Get();
    // Without a hub the SDK is still initialised, with an empty key.
    agent.init(hub ? hub->ironSourceID : std::string());
    LoadIronInter();
}

bool InitializeIronSource::HasIronSourceRewarded() {
    bool ok = IronSource::Agent().isRewardedVideoAvailable();
    AdLog::Write("ironsource", "rewarded", ok ? "available: yes" : "available: no");
    return ok;
}

// Checks availability again, because it can change between HasIronSourceRewarded and this call.
// When nothing is available only a log line is written, and no receiver is told.
void InitializeIronSource::ShowIronRewarded() {
    if (IronSource::Agent().isRewardedVideoAvailable()) {
        AdLog::Write("ironsource", "rewarded", "show");
        IronSource::Agent().showRewardedVideo();
    } else {
        engine::Log::Line("IronSource: no rewarded video available");
    }
}

bool InitializeIronSource::HasIronSourceInter() {
    // A ready interstitial still counts as unavailable during family mode's quiet period.
    // ShowIronInter checks readiness alone, so callers must ask here first for the quiet period to
    // hold.
    bool ok = IronSource::Agent().isInterstitialReady() && FamilyMode::InterstitialAllowed();
    AdLog::Write("ironsource", "interstitial", ok ? "available: yes" : "available: no");
    return ok;
}

// Calls the agent directly and uses none of this component's state; the result arrives later,
// through the ready or load-failed handler.
void InitializeIronSource::LoadIronInter() {
    AdLog::Write("ironsource", "interstitial", "request");
    IronSource::Agent().loadInterstitial();
}

void InitializeIronSource::ShowIronInter() {
    if (IronSource::Agent().isInterstitialReady()) {
        AdLog::Write("ironsource", "interstitial", "show");
        IronSource::Agent().showInterstitial();
    } else {
        engine::Log::Line("IronSource: no interstitial available");
    }
}

}  // namespace game
