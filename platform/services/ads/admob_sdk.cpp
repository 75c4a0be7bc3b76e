/*
 * Offers banner, interstitial and rewarded ads in the shape of the AdMob SDK, on top of one shared
 * simulated network. A load is recorded, then passed to the network, whose answer sets the loaded
 * flag and raises the loaded or failed event. Showing a full-screen ad uses up that flag, and its
 * events go through SdkQueue instead of straight from the network's callback. Since answers can
 * arrive after their ad is gone or reset, callbacks check a reference or a generation number
 * first.
 */
#include "platform/services/ads/admob_sdk.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/ads/banner_strip.h"

namespace services::ads::admob {
namespace {

struct State {
    bool initialized = false;
    bool initializing = false;
    // Raised by Reset; a posted start that carries an older number is dropped.
    int generation = 0;
    std::vector<RecordedRequest> requests;
    // Counts objects, not loads: up in Create, down in the destructor. Reset leaves it alone
    // because ads still held will lower it later.
    int liveInterstitials = 0;
};

State& state() {
    static State s;
    return s;
}

constexpr float kStartSeconds = 0.3f;
constexpr size_t kRecordLimit = 256;

}  // namespace

SimNetwork& MobileAds::network() {
    static SimNetwork n("admob", "AdMob");
    return n;
}

void MobileAds::Initialize(std::function<void()> onInit) {
    auto& s = state();
    int gen = s.generation;
    SdkQueue::Post(
        [gen, onInit = std::move(onInit)] {
            // A Reset within the start delay makes this stale, so neither the flag is set nor
            // onInit called.
            if (gen != state().generation) return;
            state().initialized = true;
            if (onInit) onInit();
        },
        kStartSeconds);
}

bool MobileAds::initialized() { return state().initialized; }

const std::vector<RecordedRequest>& MobileAds::requests() { return state().requests; }

void MobileAds::Record(AdKind kind, const AdRequest& r) {
    auto& q = state().requests;
    // Drops the oldest half at once, so the record stays bounded without shifting on each add: at
    // 256 entries 128 go, and the new one makes 129.
    if (q.size() >= kRecordLimit) q.erase(q.begin(), q.begin() + kRecordLimit / 2);
    q.push_back({kind, r.childDirected});
}

void MobileAds::Reset() {
    auto& s = state();
    s.initialized = false;
    ++s.generation;
    s.requests.clear();
    RewardBasedVideoAd::Instance().Reset();
}

// --- banner -----------------------------------------------------------------------

BannerView* BannerView::Create(const std::string&, AdSize size, int position) {
    BannerStrip* strip = BannerStrip::Create("AdMob", position, size == AdSize::SmartBanner);
    // Sits on the strip's own game object, which is how Apply and visible find the strip with
    // GetComponent.
    return strip->gameObject().AddComponent<BannerView>();
}

void BannerView::LoadAd(const AdRequest& request) {
    MobileAds::Record(AdKind::Banner, request);
    // The banner may be destroyed before the answer comes; the reference then gives null and the
    // answer is ignored.
    engine::Ref<BannerView> self = this;
    MobileAds::network().Load(AdKind::Banner, [self](bool filled, const std::string& error) {
        auto* b = self.Get();
        if (!b) return;
        if (filled) {
            b->loaded_ = true;
            // Before the event, so a listener already sees the strip's new state.
            b->Apply();
            b->OnAdLoaded.Invoke();
        } else {
            b->OnAdFailedToLoad.Invoke(error);
        }
    });
}

void BannerView::Show() {
    shown_ = true;
    Apply();
}

void BannerView::Hide() {
    shown_ = false;
    Apply();
}

void BannerView::Destroy() { engine::GameObject::Destroy(&gameObject()); }

bool BannerView::visible() const {
    auto* strip = GetComponent<BannerStrip>();
    return strip && strip->visible();
}

// The strip needs both a loaded ad and a wish to show it, in either order: Show before the load
// finishes takes effect when the answer arrives. A failed load does not clear an earlier loaded_.
void BannerView::Apply() {
    if (auto* strip = GetComponent<BannerStrip>()) strip->SetVisible(loaded_ && shown_);
}

// --- interstitial -------------------------------------------------------------------

std::shared_ptr<InterstitialAd> InterstitialAd::Create(const std::string&) {
    ++state().liveInterstitials;
    // LoadAd and Show call weak_from_this, which needs a shared_ptr owner.
    return std::shared_ptr<InterstitialAd>(new InterstitialAd());
}

InterstitialAd::~InterstitialAd() { --state().liveInterstitials; }

int InterstitialAd::live() { return state().liveInterstitials; }

void InterstitialAd::LoadAd(const AdRequest& request) {
    MobileAds::Record(AdKind::Interstitial, request);
    std::weak_ptr<InterstitialAd> weak = weak_from_this();
    MobileAds::network().Load(AdKind::Interstitial, [weak](bool filled, const std::string& error) {
        // The locked pointer also keeps the ad alive through the event, even if a listener drops
        // the last outside owner.
        auto ad = weak.lock();
        if (!ad || ad->destroyed_) return;
        if (filled) {
            ad->loaded_ = true;
            ad->OnAdLoaded.Invoke();
        } else {
            ad->OnAdFailedToLoad.Invoke(error);
        }
    });
}

void InterstitialAd::Show() {
    if (!IsLoaded()) {
        engine::Log::Info("Ads: AdMob interstitial shown before it loaded: ignored by the SDK");
        return;
    }
    loaded_ = false;
    std::weak_ptr<InterstitialAd> weak = weak_from_this();
    // The emitters are plain function pointers and get the ad as an argument, so a queued event
    // holds no owner. Destroyed or freed ads are checked for when the event runs, not when it is
    // posted.
    auto post = [weak](void (*emit)(InterstitialAd&)) {
        SdkQueue::Post([weak, emit] {
            if (auto ad = weak.lock(); ad && !ad->destroyed_) emit(*ad);
        });
    };
    bool opened = MobileAds::network().Show(
        AdKind::Interstitial,
        {.opened = [post] { post([](InterstitialAd& a) { a.OnAdOpening.Invoke(); }); },
         .rewarded = nullptr,
         .closed = [post](ShowOutcome) { post([](InterstitialAd& a) { a.OnAdClosed.Invoke(); }); }});
    if (!opened) engine::Log::Info("Ads: AdMob interstitial not shown: another ad is on screen");
}

// Marks the ad dead without freeing it: pending answers and queued events are then skipped, while
// live() counts it until its last owner lets go.
void InterstitialAd::Destroy() {
    destroyed_ = true;
    loaded_ = false;
}

// --- rewarded ------------------------------------------------------------------------

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd ad;
    return ad;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string&) {
    // Recorded ahead of the early return, so a request that starts no load still shows up in
    // requests().
    MobileAds::Record(AdKind::Rewarded, request);
    if (loaded_ || loading_) return;  // the SDK keeps one video: a second load waits for the first
    loading_ = true;
    int gen = generation_;
    MobileAds::network().Load(AdKind::Rewarded, [this, gen](bool filled, const std::string& error) {
        // After a Reset this answer belongs to an older generation; returning before loading_ is
        // touched keeps it from ending a newer load.
        if (gen != generation_) return;
        // Cleared before the events, so a failure listener can call LoadAd again at once.
        loading_ = false;
        if (filled) {
            loaded_ = true;
            OnAdLoaded.Invoke();
        } else {
            OnAdFailedToLoad.Invoke(error);
        }
    });
}

void RewardBasedVideoAd::Show() {
    if (!loaded_) {
        engine::Log::Info("Ads: AdMob rewarded video shown before it loaded: ignored by the SDK");
        return;
    }
    loaded_ = false;
    int gen = generation_;
    // The generation is compared when the queued event runs, so a Reset between posting and
    // running silences it.
    auto post = [this, gen](std::function<void()> fn) {
        SdkQueue::Post([this, gen, fn = std::move(fn)] {
            if (gen == generation_) fn();
        });
    };
    bool opened = MobileAds::network().Show(
        AdKind::Rewarded,
        {.opened = [this, post] { post([this] { OnAdOpening.Invoke(); OnAdStarted.Invoke(); }); },
         .rewarded = [this, post] { post([this] { OnAdRewarded.Invoke(Reward{"coins", 10}); }); },
         .closed = [this, post](ShowOutcome) { post([this] { OnAdClosed.Invoke(); }); }});
    if (!opened) {
        // The video was not used, so it goes back to loaded and a later Show can try again without
        // a new load.
        loaded_ = true;
        engine::Log::Info("Ads: AdMob rewarded video not shown: another ad is on screen");
    }
}

size_t RewardBasedVideoAd::handlerCount() const {
    return OnAdLoaded.listenerCount() + OnAdFailedToLoad.listenerCount() + OnAdOpening.listenerCount() + OnAdStarted.listenerCount() +
           OnAdRewarded.listenerCount() + OnAdClosed.listenerCount() + OnAdLeavingApplication.listenerCount();
}

void RewardBasedVideoAd::Reset() {
    loaded_ = loading_ = false;
    // Outdates pending loads and queued events together; with loading_ cleared, a new load can
    // start without waiting for the old answer. Listeners stay attached.
    ++generation_;
}

}  // namespace services::ads::admob
