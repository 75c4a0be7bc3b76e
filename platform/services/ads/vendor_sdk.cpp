/*
 * Simulates an ad SDK with a single static state: placements are loaded and shown through one
 * SimNetwork, and the results go out to callbacks and listeners. A load marks its placement ready,
 * Show uses that mark up, and the ad's closing outcome is turned into a ShowResult. Start, finish
 * and unknown-placement messages are posted to the SDK queue, while load answers arrive there from
 * the network. Queued work and load answers remember the generation they were made in, and Reset
 * raises it so that older ones are dropped.
 */
#include "platform/services/ads/vendor_sdk.h"

#include <map>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/ads/banner_strip.h"

namespace services::ads::vendor {
namespace {

constexpr float kStartSeconds = 0.2f;

struct State {
    // The ready signal tells listeners about a load; the ready_ map further down is the record
    // that IsReady reads.
    Signal<const std::string&> ready, error, start;
    Signal<const std::string&, ShowResult> finish;
    bool initialized = false;
    bool testMode = false;
    bool childDirected = false;
    int generation = 0;
    std::map<std::string, bool, std::less<>> ready_;    // placement -> loaded
    std::map<std::string, bool, std::less<>> loading;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    engine::Ref<BannerStrip> banner;
};

State& state() {
    static State s;
    return s;
}

// False for an unknown placement, and kind is then left unset, so callers must test the result
// before using it.
bool kindOf(std::string_view placement, AdKind& kind) {
    if (placement == "rewardedVideo") kind = AdKind::Rewarded;
    else if (placement == "video") kind = AdKind::Interstitial;
    else if (placement == "bannerPlacement") kind = AdKind::Banner;
    else return false;
    return true;
}

// Runs `fn` through the queue unless the SDK was reset meanwhile.
void post(std::function<void()> fn, float delay = 0) {
    // Taken when the work is posted and compared when it runs: work posted in generation 0 does
    // nothing if a Reset has made it 1 meanwhile.
    int gen = state().generation;
    SdkQueue::Post(
        [gen, fn = std::move(fn)] {
            if (gen == state().generation) fn();
        },
        delay);
}

int positionCode(BannerPosition p) {
    switch (p) {
        case BannerPosition::TopLeft: return 2;
        case BannerPosition::TopCenter: return 0;
        case BannerPosition::TopRight: return 3;
        case BannerPosition::BottomLeft: return 4;
        case BannerPosition::BottomRight: return 5;
        case BannerPosition::Center: return 6;
        default: return 1;
    }
}

}  // namespace

SimNetwork& Advertisement::network() {
    static SimNetwork n("vendor", "Vendor Ads");
    return n;
}

ListenerConnections Advertisement::AddListener(Listener& l) {
    auto& s = state();
    // The four lambdas keep a plain pointer, so the listener must outlive the connections returned
    // here.
    Listener* p = &l;
    return {s.ready.AddListener([p](const std::string& id) { p->OnVendorAdsReady(id); }),
            s.error.AddListener([p](const std::string& m) { p->OnVendorAdsDidError(m); }),
            s.start.AddListener([p](const std::string& id) { p->OnVendorAdsDidStart(id); }),
            s.finish.AddListener([p](const std::string& id, ShowResult r) { p->OnVendorAdsDidFinish(id, r); })};
}

// AddListener connects all four signals together, so counting one of them is enough.
size_t Advertisement::listenerCount() { return state().ready.listenerCount(); }

void Advertisement::Initialize(const std::string&, bool testMode) {
    auto& s = state();
    s.testMode = testMode;
    // The SDK counts as initialised only when this runs, 0.2 seconds later; until then IsReady is
    // false even for a loaded placement.
    post([] { state().initialized = true; }, kStartSeconds);
}

bool Advertisement::isInitialized() { return state().initialized; }
bool Advertisement::testMode() { return state().testMode; }
void Advertisement::SetChildDirected(bool on) { state().childDirected = on; }
bool Advertisement::childDirected() { return state().childDirected; }

void Advertisement::Load(const std::string& placementId) {
    AdKind kind;
    if (!kindOf(placementId, kind)) {
        std::string msg = "Placement not found: " + placementId;
        post([msg] { state().error.Invoke(msg); });
        return;
    }
    auto& s = state();
    // A placement that is loaded or still loading is left alone, so repeated calls start one load
    // and no second ready message.
    if (s.ready_[placementId] || s.loading[placementId]) return;
    s.loading[placementId] = true;
    int gen = s.generation;
    network().Load(kind, [gen, placementId](bool filled, const std::string& error) {
        if (gen != state().generation) return;
        // Both marks are updated before the signals fire, so a listener can show the ad from its
        // ready call, or load again from its error call.
        state().loading[placementId] = false;
        if (filled) {
            state().ready_[placementId] = true;
            state().ready.Invoke(placementId);
        } else {
            state().error.Invoke(error);
        }
    });
}

bool Advertisement::IsReady(const std::string& placementId) {
    // Uses find because operator[] would add an entry for each placement merely asked about.
    auto it = state().ready_.find(placementId);
    return state().initialized && it != state().ready_.end() && it->second;
}

void Advertisement::Show(const std::string& placementId, std::function<void(ShowResult)> result) {
    // Shared by the refusals and the normal close, so the result reaches the caller through the
    // queue, never from inside Show.
    auto finish = [placementId, result](ShowResult r) {
        post([placementId, result, r] {
            if (result) result(r);
            state().finish.Invoke(placementId, r);
        });
    };
    AdKind kind;
    // Banners are refused here even when ready; they go through Banner::Show, which does not use
    // up the ready mark.
    if (!IsReady(placementId) || !kindOf(placementId, kind) || kind == AdKind::Banner) {
        finish(ShowResult::Failed);
        return;
    }
    // Cleared before opening, so one load pays for one show; it is set again below if the network
    // opens nothing, for instance because another ad is showing.
    state().ready_[placementId] = false;
    bool opened = network().Show(
        kind, {.opened = [placementId] { post([placementId] { state().start.Invoke(placementId); }); },
               .rewarded = nullptr,
               .closed =
                   [finish](ShowOutcome o) {
                       // Closed early and skipped both become Skipped, so Finished alone means
                       // watched to the end.
                       finish(o == ShowOutcome::Completed ? ShowResult::Finished
                              : o == ShowOutcome::Failed  ? ShowResult::Failed
                                                          : ShowResult::Skipped);
                   }});
    if (!opened) {
        state().ready_[placementId] = true;
        finish(ShowResult::Failed);
    }
}

void Advertisement::Banner::SetPosition(BannerPosition position) { state().bannerPosition = position; }

void Advertisement::Banner::Show(const std::string& placementId) {
    auto& s = state();
    if (!IsReady(placementId)) return;
    // The position is read only when the strip is created; showing a hidden strip again keeps its
    // place.
    if (!s.banner) s.banner = BannerStrip::Create("Vendor Ads", positionCode(s.bannerPosition), false);
    if (auto* b = s.banner.Get()) b->SetVisible(true);
}

void Advertisement::Banner::Hide(bool destroy) {
    auto* b = state().banner.Get();
    if (!b) return;
    if (destroy) engine::GameObject::Destroy(&b->gameObject());
    else b->SetVisible(false);
}

bool Advertisement::Banner::visible() {
    auto* b = state().banner.Get();
    return b && b->visible();
}

void Advertisement::Reset() {
    auto& s = state();
    // Raised rather than set back to 0, since a repeated number would let old queued work through.
    // The signals are not touched, so listeners stay connected.
    ++s.generation;
    s.initialized = false;
    s.testMode = false;
    s.childDirected = false;
    s.ready_.clear();
    s.loading.clear();
    s.bannerPosition = BannerPosition::BottomCenter;
    s.banner.Reset();
}

}  // namespace services::ads::vendor
