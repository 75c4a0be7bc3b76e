/*
 * Simulates the SDK on one shared State: a load sets a ready flag, a show uses it up, and results
 * reach the app as text handed to components of a listener object. Load answers already come out
 * of SdkQueue, so they are delivered directly, while show events go through post and wait for a
 * later frame. Both carry the generation they were made under, so Reset silences what is still
 * pending. A non-empty key has to be set before InitializeSdk, and InitializeSdk before loads have
 * an effect.
 */
#include "platform/services/ads/applovin_sdk.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/ads/banner_strip.h"
#include "platform/services/ads/sdk_events.h"

namespace services::ads::applovin {
namespace {

constexpr int kRewardAmount = 10;

struct State {
    bool hasKey = false;
    bool initialized = false;
    std::string listener;
    std::string username;
    bool rewardedReady = false, rewardedLoading = false;
    bool interReady = false, interLoading = false;
    int generation = 0;
    int rewardedLoads = 0;
    engine::Ref<BannerStrip> banner;
};

State& state() {
    static State s;
    return s;
}

// Queues a text and drops it if Reset ran before delivery. The generation is read when post is
// called, not when the ad was shown.
void post(std::string ev) {
    int gen = state().generation;
    SdkQueue::Post([gen, ev = std::move(ev)] {
        if (gen == state().generation) AppLovin::Deliver(ev);
    });
}

}  // namespace

SimNetwork& AppLovin::network() {
    static SimNetwork n("applovin", "AppLovin");
    return n;
}

void AppLovin::SetSdkKey(const std::string& key) { state().hasKey = !key.empty(); }

void AppLovin::InitializeSdk() {
    if (!state().hasKey) {
        engine::Log::Warn("Ads: AppLovin started without an SDK key");
        return;
    }
    state().initialized = true;
}

bool AppLovin::initialized() { return state().initialized; }
void AppLovin::SetUnityAdListener(const std::string& objectName) { state().listener = objectName; }
void AppLovin::SetRewardedVideoUsername(const std::string& name) { state().username = name; }
const std::string& AppLovin::listenerName() { return state().listener; }
const std::string& AppLovin::rewardedUsername() { return state().username; }
int AppLovin::rewardedLoads() { return state().rewardedLoads; }

void AppLovin::LoadRewardedInterstitial() {
    auto& s = state();
    // Silently ignored before start-up, while a video is ready and while one is loading, so at
    // most one load runs and a caller gets no event for the extra call.
    if (!s.initialized || s.rewardedReady || s.rewardedLoading) return;
    s.rewardedLoading = true;
    ++s.rewardedLoads;
    int gen = s.generation;
    network().Load(AdKind::Rewarded, [gen](bool filled, const std::string&) {
        // An answer from before a Reset must not touch the new state: made under generation 0, it
        // finds 1 and returns.
        if (gen != state().generation) return;
        // Both flags are settled before Deliver, so a receiver can query readiness or start
        // another load from inside its handler.
        state().rewardedLoading = false;
        state().rewardedReady = filled;
        Deliver(filled ? "LOADED" : "LOADFAILED");
    });
}

bool AppLovin::IsIncentInterstitialReady() { return state().initialized && state().rewardedReady; }

void AppLovin::ShowRewardedInterstitial() {
    auto& s = state();
    // A show with nothing ready is answered with the same text as a failed load.
    if (!s.rewardedReady) {
        post("LOADFAILED");
        return;
    }
    s.rewardedReady = false;
    auto early = std::make_shared<bool>(false);
    bool opened = network().Show(
        AdKind::Rewarded,
        {.opened = [] { post("VIDEOBEGAN"); },
         .rewarded = nullptr,
         .closed =
             [early](ShowOutcome o) {
                 if (o == ShowOutcome::ClosedEarly || o == ShowOutcome::Skipped) post("USERCLOSEDEARLY");
                 post("VIDEOSTOPPED");
                 post("HIDDENREWARDED");
                 // The server approves the reward last, for every view, early closes
                 // included: the adapter decides.
                 if (o != ShowOutcome::Failed)
                     post("REWARDAPPROVEDINFO|" + std::to_string(kRewardAmount) + "|coins");
             }});
    // The screen refused to open, so the video was not used up and becomes ready again.
    if (!opened) {
        s.rewardedReady = true;
        post("LOADFAILED");
    }
}

void AppLovin::PreloadInterstitial() {
    auto& s = state();
    if (!s.initialized || s.interReady || s.interLoading) return;
    s.interLoading = true;
    int gen = s.generation;
    network().Load(AdKind::Interstitial, [gen](bool filled, const std::string&) {
        if (gen != state().generation) return;
        state().interLoading = false;
        state().interReady = filled;
        Deliver(filled ? "LOADEDINTER" : "LOADINTERFAILED");
    });
}

bool AppLovin::HasPreloadedInterstitial() { return state().initialized && state().interReady; }

void AppLovin::ShowInterstitial() {
    auto& s = state();
    if (!s.interReady) {
        // AppLovin shows anyway: with nothing preloaded the SDK loads and shows in one go.
        if (!s.initialized) return;
    }
    s.interReady = false;
    network().Show(AdKind::Interstitial,
                   {.opened = [] { post("DISPLAYEDINTER"); }, .rewarded = nullptr, .closed = [](ShowOutcome) {
                        post("HIDDENINTER");
                    }});
}

void AppLovin::ShowAd(float, float) {
    auto& s = state();
    if (!s.initialized) return;
    // The strip is made on the first call and reused later. The coordinates are ignored: position
    // 1 puts it at the bottom centre.
    if (!s.banner) s.banner = BannerStrip::Create("AppLovin", 1, false);
    if (auto* b = s.banner.Get()) b->SetVisible(true);
}

bool AppLovin::bannerVisible() {
    auto* b = state().banner.Get();
    return b && b->visible();
}

void AppLovin::Deliver(const std::string& ev) {
    const std::string& name = state().listener;
    if (name.empty()) return;
    engine::GameObject* target = engine::GameObject::Find(name);
    if (!target) return;
    // Collected first: a receiver may destroy components of its own object.
    std::vector<engine::Ref<engine::Component>> receivers;
    // EventReceiver is not a Component, so dynamic_cast crosses from one base to the other and
    // gives null for components that don't implement it.
    for (auto& c : target->components())
        if (dynamic_cast<EventReceiver*>(c.get())) receivers.emplace_back(c.get());
    for (auto& r : receivers)
        if (auto* c = r.Get()) dynamic_cast<EventReceiver*>(c)->onAppLovinEventReceived(ev);
}

void AppLovin::Reset() {
    auto& s = state();
    ++s.generation;
    // All fields return to their defaults except the raised generation; starting again from 0
    // would let old answers match.
    s = State{.generation = s.generation};
}

}  // namespace services::ads::applovin
