/*
 * Simulates the agent as a single object whose ready and loading flags guard each ad kind, and
 * reports through static event lists. Rewarded videos reload themselves after init and after a
 * close, while an interstitial has to be requested again each time. Load answers fire their events
 * straight from SdkQueue; show events are posted to it first. Callbacks compare the generation
 * they captured with the current one, so Reset cuts off loads and shows begun before it.
 */
#include "platform/services/ads/ironsource_sdk.h"

#include "platform/engine/log.h"

namespace services::ads::ironsource {
namespace {

constexpr int kNoFillCode = 509;
constexpr int kShowFailCode = 520;

// Holds one array of signals per argument signature. Events with the same signature share an array
// and are told apart by their index, which must stay below 16.
template <typename... Args>
struct Event {
    static Signal<Args...>& Get(int which) {
        static Signal<Args...> signals[16];
        return signals[which];
    }
};

}  // namespace

// Defines one accessor per event. An event without arguments leaves the variadic part empty and
// yields Signal<>. The number must be unique among events of the same signature, or two events
// would share their handlers.
#define IRON_EVENT(n, name, ...) \
    Signal<__VA_ARGS__>& IronSourceEvents::name() { return Event<__VA_ARGS__>::Get(n); }
IRON_EVENT(0, onRewardedVideoAvailabilityChangedEvent, bool)
IRON_EVENT(1, onRewardedVideoAdOpenedEvent)
IRON_EVENT(2, onRewardedVideoAdRewardedEvent, const Placement&)
IRON_EVENT(3, onRewardedVideoAdClosedEvent)
IRON_EVENT(4, onRewardedVideoAdStartedEvent)
IRON_EVENT(5, onRewardedVideoAdEndedEvent)
IRON_EVENT(6, onRewardedVideoAdShowFailedEvent, const Error&)
IRON_EVENT(7, onRewardedVideoAdClickedEvent, const Placement&)
IRON_EVENT(8, onInterstitialAdReadyEvent)
IRON_EVENT(9, onInterstitialAdLoadFailedEvent, const Error&)
IRON_EVENT(10, onInterstitialAdShowSucceededEvent)
IRON_EVENT(11, onInterstitialAdShowFailedEvent, const Error&)
IRON_EVENT(12, onInterstitialAdClickedEvent)
IRON_EVENT(13, onInterstitialAdOpenedEvent)
IRON_EVENT(14, onInterstitialAdClosedEvent)
#undef IRON_EVENT

size_t IronSourceEvents::handlerCount() {
    using E = IronSourceEvents;
    // The sum is written out by hand, so a new event has to be added here as well to be counted.
    return E::onRewardedVideoAvailabilityChangedEvent().listenerCount() + E::onRewardedVideoAdOpenedEvent().listenerCount() +
           E::onRewardedVideoAdRewardedEvent().listenerCount() + E::onRewardedVideoAdClosedEvent().listenerCount() +
           E::onRewardedVideoAdStartedEvent().listenerCount() + E::onRewardedVideoAdEndedEvent().listenerCount() +
           E::onRewardedVideoAdShowFailedEvent().listenerCount() + E::onRewardedVideoAdClickedEvent().listenerCount() +
           E::onInterstitialAdReadyEvent().listenerCount() + E::onInterstitialAdLoadFailedEvent().listenerCount() +
           E::onInterstitialAdShowSucceededEvent().listenerCount() + E::onInterstitialAdShowFailedEvent().listenerCount() +
           E::onInterstitialAdClickedEvent().listenerCount() + E::onInterstitialAdOpenedEvent().listenerCount() +
           E::onInterstitialAdClosedEvent().listenerCount();
}

IronSource& IronSource::Agent() {
    static IronSource agent;
    return agent;
}

SimNetwork& IronSource::network() {
    static SimNetwork n("ironsource", "IronSource");
    return n;
}

void IronSource::validateIntegration() { engine::Log::Info("Ads: IronSource integration check: simulated SDK, all adapters present"); }

void IronSource::setMetaData(const std::string& key, const std::string& value) {
    // Other keys are ignored, and only the exact text "true" switches the flag on; "True" or "1"
    // switches it off.
    if (key == "is_child_directed") childDirected_ = value == "true";
}

void IronSource::init(const std::string&) {
    // A repeated init does nothing, so it cannot start a second load.
    if (initialized_) return;
    initialized_ = true;
    LoadRewarded();
}

void IronSource::LoadRewarded() {
    if (rewardedReady_ || rewardedLoading_) return;
    rewardedLoading_ = true;
    int gen = generation_;
    network().Load(AdKind::Rewarded, [this, gen](bool filled, const std::string&) {
        if (gen != generation_) return;
        rewardedLoading_ = false;
        // Only a change is reported. Ready is false while loading, so a fill sets it and sends
        // true, while a no-fill sends nothing.
        if (filled == rewardedReady_) return;
        rewardedReady_ = filled;
        IronSourceEvents::onRewardedVideoAvailabilityChangedEvent().Invoke(filled);
    });
}

void IronSource::loadInterstitial() {
    // Requests made before init, or while an interstitial is ready or loading, are dropped without
    // an event.
    if (!initialized_ || interReady_ || interLoading_) return;
    interLoading_ = true;
    int gen = generation_;
    network().Load(AdKind::Interstitial, [this, gen](bool filled, const std::string& error) {
        if (gen != generation_) return;
        // Cleared before either event fires, so a failure handler may call loadInterstitial again
        // right away.
        interLoading_ = false;
        if (filled) {
            interReady_ = true;
            IronSourceEvents::onInterstitialAdReadyEvent().Invoke();
        } else {
            IronSourceEvents::onInterstitialAdLoadFailedEvent().Invoke(Error{kNoFillCode, error});
        }
    });
}

void IronSource::showRewardedVideo() {
    int gen = generation_;
    // Sends an event through the queue and checks the generation on arrival. It is captured at the
    // show call, so an ad still open during a Reset reports nothing more.
    auto post = [this, gen](std::function<void()> fn) {
        SdkQueue::Post([this, gen, fn = std::move(fn)] {
            if (gen == generation_) fn();
        });
    };
    if (!rewardedReady_) {
        post([] { IronSourceEvents::onRewardedVideoAdShowFailedEvent().Invoke(Error{kShowFailCode, "No ads to show"}); });
        return;
    }
    rewardedReady_ = false;
    // Posted before the screen opens, so listeners hear that the video is used up ahead of the
    // opened event.
    post([] { IronSourceEvents::onRewardedVideoAvailabilityChangedEvent().Invoke(false); });
    // Each callback posts its events as one item, which keeps pairs such as ended and rewarded
    // together and in order. The outcome passed to closed is ignored: a reward is signalled only
    // by the rewarded callback. The next load starts after the closed handlers have run.
    bool opened = network().Show(
        AdKind::Rewarded,
        {.opened = [post] { post([] {
                               IronSourceEvents::onRewardedVideoAdOpenedEvent().Invoke();
                               IronSourceEvents::onRewardedVideoAdStartedEvent().Invoke();
                           }); },
         .rewarded = [post] { post([] {
                                 IronSourceEvents::onRewardedVideoAdEndedEvent().Invoke();
                                 IronSourceEvents::onRewardedVideoAdRewardedEvent().Invoke(Placement{});
                             }); },
         .closed = [this, post](ShowOutcome) { post([this] {
                                                   IronSourceEvents::onRewardedVideoAdClosedEvent().Invoke();
                                                   LoadRewarded();
                                               }); }});
    if (!opened) {
        // Nothing was shown, so the loaded video is kept for another try.
        rewardedReady_ = true;
        post([] { IronSourceEvents::onRewardedVideoAdShowFailedEvent().Invoke(Error{kShowFailCode, "Another ad is showing"}); });
    }
}

void IronSource::showInterstitial() {
    int gen = generation_;
    auto post = [this, gen](std::function<void()> fn) {
        SdkQueue::Post([this, gen, fn = std::move(fn)] {
            if (gen == generation_) fn();
        });
    };
    // A show without a loaded interstitial is answered by a queued failure and leaves the flags
    // alone.
    if (!interReady_) {
        post([] { IronSourceEvents::onInterstitialAdShowFailedEvent().Invoke(Error{kShowFailCode, "No ads to show"}); });
        return;
    }
    interReady_ = false;
    bool opened = network().Show(
        AdKind::Interstitial,
        {.opened = [post] { post([] {
                               IronSourceEvents::onInterstitialAdOpenedEvent().Invoke();
                               IronSourceEvents::onInterstitialAdShowSucceededEvent().Invoke();
                           }); },
         .rewarded = nullptr,
         .closed = [post](ShowOutcome) { post([] { IronSourceEvents::onInterstitialAdClosedEvent().Invoke(); }); }});
    if (!opened) {
        // The refused interstitial stays loaded, so the caller can show it later without a new
        // request.
        interReady_ = true;
        post([] { IronSourceEvents::onInterstitialAdShowFailedEvent().Invoke(Error{kShowFailCode, "Another ad is showing"}); });
    }
}

void IronSource::Reset() {
    childDirected_ = false;
    initialized_ = rewardedReady_ = rewardedLoading_ = interReady_ = interLoading_ = false;
    // Makes pending load answers and queued show events stale. Handlers connected to the event
    // lists stay connected.
    ++generation_;
}

}  // namespace services::ads::ironsource
