#include "platform/services/ads/ironsource_sdk.h"

#include "platform/engine/log.h"

namespace services::ads::ironsource {
namespace {

constexpr int kNoFillCode = 509;
constexpr int kShowFailCode = 520;

template <typename... Args>
struct Event {
    static Signal<Args...>& Get(int which) {
        static Signal<Args...> signals[16];
        return signals[which];
    }
};

}  // namespace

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
    return E::onRewardedVideoAvailabilityChangedEvent().count() + E::onRewardedVideoAdOpenedEvent().count() +
           E::onRewardedVideoAdRewardedEvent().count() + E::onRewardedVideoAdClosedEvent().count() +
           E::onRewardedVideoAdStartedEvent().count() + E::onRewardedVideoAdEndedEvent().count() +
           E::onRewardedVideoAdShowFailedEvent().count() + E::onRewardedVideoAdClickedEvent().count() +
           E::onInterstitialAdReadyEvent().count() + E::onInterstitialAdLoadFailedEvent().count() +
           E::onInterstitialAdShowSucceededEvent().count() + E::onInterstitialAdShowFailedEvent().count() +
           E::onInterstitialAdClickedEvent().count() + E::onInterstitialAdOpenedEvent().count() +
           E::onInterstitialAdClosedEvent().count();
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
    if (key == "is_child_directed") childDirected_ = value == "true";
}

void IronSource::init(const std::string&) {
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
        if (filled == rewardedReady_) return;
        rewardedReady_ = filled;
        IronSourceEvents::onRewardedVideoAvailabilityChangedEvent().Emit(filled);
    });
}

void IronSource::loadInterstitial() {
    if (!initialized_ || interReady_ || interLoading_) return;
    interLoading_ = true;
    int gen = generation_;
    network().Load(AdKind::Interstitial, [this, gen](bool filled, const std::string& error) {
        if (gen != generation_) return;
        interLoading_ = false;
        if (filled) {
            interReady_ = true;
            IronSourceEvents::onInterstitialAdReadyEvent().Emit();
        } else {
            IronSourceEvents::onInterstitialAdLoadFailedEvent().Emit(Error{kNoFillCode, error});
        }
    });
}

void IronSource::showRewardedVideo() {
    int gen = generation_;
    auto post = [this, gen](std::function<void()> fn) {
        SdkQueue::Post([this, gen, fn = std::move(fn)] {
            if (gen == generation_) fn();
        });
    };
    if (!rewardedReady_) {
        post([] { IronSourceEvents::onRewardedVideoAdShowFailedEvent().Emit(Error{kShowFailCode, "No ads to show"}); });
        return;
    }
    rewardedReady_ = false;
    post([] { IronSourceEvents::onRewardedVideoAvailabilityChangedEvent().Emit(false); });
    bool opened = network().Show(
        AdKind::Rewarded,
        {.opened = [post] { post([] {
                               IronSourceEvents::onRewardedVideoAdOpenedEvent().Emit();
                               IronSourceEvents::onRewardedVideoAdStartedEvent().Emit();
                           }); },
         .rewarded = [post] { post([] {
                                 IronSourceEvents::onRewardedVideoAdEndedEvent().Emit();
                                 IronSourceEvents::onRewardedVideoAdRewardedEvent().Emit(Placement{});
                             }); },
         .closed = [this, post](ShowOutcome) { post([this] {
                                                   IronSourceEvents::onRewardedVideoAdClosedEvent().Emit();
                                                   LoadRewarded();
                                               }); }});
    if (!opened) {
        rewardedReady_ = true;
        post([] { IronSourceEvents::onRewardedVideoAdShowFailedEvent().Emit(Error{kShowFailCode, "Another ad is showing"}); });
    }
}

void IronSource::showInterstitial() {
    int gen = generation_;
    auto post = [this, gen](std::function<void()> fn) {
        SdkQueue::Post([this, gen, fn = std::move(fn)] {
            if (gen == generation_) fn();
        });
    };
    if (!interReady_) {
        post([] { IronSourceEvents::onInterstitialAdShowFailedEvent().Emit(Error{kShowFailCode, "No ads to show"}); });
        return;
    }
    interReady_ = false;
    bool opened = network().Show(
        AdKind::Interstitial,
        {.opened = [post] { post([] {
                               IronSourceEvents::onInterstitialAdOpenedEvent().Emit();
                               IronSourceEvents::onInterstitialAdShowSucceededEvent().Emit();
                           }); },
         .rewarded = nullptr,
         .closed = [post](ShowOutcome) { post([] { IronSourceEvents::onInterstitialAdClosedEvent().Emit(); }); }});
    if (!opened) {
        interReady_ = true;
        post([] { IronSourceEvents::onInterstitialAdShowFailedEvent().Emit(Error{kShowFailCode, "Another ad is showing"}); });
    }
}

void IronSource::Reset() {
    childDirected_ = false;
    initialized_ = rewardedReady_ = rewardedLoading_ = interReady_ = interLoading_ = false;
    ++generation_;
}

}  // namespace services::ads::ironsource
