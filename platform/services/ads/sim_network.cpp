/*
 * Decides how a simulated ad network behaves: profile merges settings with test overrides, Load
 * draws whether an ad fills and queues the answer, and Show opens the test screen with the
 * profile's viewer and duration. Overrides and seed are shared by all networks, with overrides
 * stored under the network key. The draws depend only on seed, key, load count and kind, so a run
 * can be repeated.
 */
#include "platform/services/ads/sim_network.h"

#include <algorithm>
#include <map>

#include "platform/engine/log.h"
#include "platform/services/ads/sdk_events.h"
#include "platform/services/ads/test_ad_screen.h"
#include "platform/services/settings.h"

namespace services::ads {
namespace {

struct Override {
    // Negative means not set, so an override of 0 can still force loads to fail.
    float fill = -1;
    std::optional<Viewer> viewer;
};

struct State {
    uint64_t seed = 1;
    std::map<std::string, Override, std::less<>> overrides;
};

State& state() {
    static State s;
    return s;
}

uint64_t mix(uint64_t x) {  // splitmix64
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Xors in each byte and multiplies, giving the same value in every run, which std::hash does not
// promise. Reading bytes as unsigned keeps those above 127 from being sign-extended.
uint64_t hashName(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

std::string_view KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
    }
    return "?";
}

std::string_view OutcomeName(ShowOutcome outcome) {
    switch (outcome) {
        case ShowOutcome::Completed: return "completed";
        case ShowOutcome::ClosedEarly: return "closed early";
        case ShowOutcome::Skipped: return "skipped";
        case ShowOutcome::Failed: return "failed";
    }
    return "?";
}

// Returns false for an unknown name and leaves `out` untouched, so callers can keep their default.
bool ParseViewer(std::string_view text, Viewer& out) {
    if (text == "watches") out = Viewer::Watches;
    else if (text == "closes-early" || text == "closesEarly") out = Viewer::ClosesEarly;
    else if (text == "skips") out = Viewer::Skips;
    else if (text == "stalls") out = Viewer::Stalls;
    else return false;
    return true;
}

SimNetwork::SimNetwork(std::string key, std::string title) : key_(std::move(key)), title_(std::move(title)) {}

NetworkProfile SimNetwork::profile() const {
    const auto& s = Settings::Get();
    const std::string base = "ads.simulated." + key_ + ".";
    NetworkProfile p;
    float all = std::clamp(s.Float(base + "fillRate", 1.f), 0.f, 1.f);
    // A kind without its own rate takes the general one: with fillRate 0.4 and fill.rewarded 0.9,
    // banners and interstitials get 0.4 and rewarded videos 0.9.
    for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded})
        p.fill[int(k)] = std::clamp(s.Float(base + "fill." + std::string(KindName(k)), all), 0.f, 1.f);
    p.loadLatency = std::clamp(s.Float(base + "loadLatencySeconds", 0.5f), 0.f, 60.f);
    p.failText = s.String(base + "failText", "No fill");
    Viewer v;
    if (ParseViewer(s.String(base + "viewer", "watches"), v)) p.viewer = v;
    p.adSeconds = std::clamp(s.Float(base + "adSeconds", 5.f), 0.5f, 120.f);
    auto it = state().overrides.find(key_);
    if (it != state().overrides.end()) {
        // Overrides are applied last and win over the settings; a fill override covers all three
        // kinds.
        if (it->second.fill >= 0)
            for (float& f : p.fill) f = std::clamp(it->second.fill, 0.f, 1.f);
        if (it->second.viewer) p.viewer = *it->second.viewer;
    }
    return p;
}

void SimNetwork::Load(AdKind kind, std::function<void(bool, const std::string&)> done) {
    NetworkProfile p = profile();
    // Multiplying the count by 4 leaves room for the kind: count 3 with a kind of value 2 gives
    // 14. The count is shared by the kinds, so a load of one shifts the next draw of another.
    uint64_t draw = mix(state().seed ^ mix(hashName(key_) ^ mix(++loads_ * 4 + uint64_t(kind))));
    // The top 53 bits fit a double exactly; a draw of 2^63 becomes 0.5. As u stays below 1, a rate
    // of 1 always fills and a rate of 0 never does.
    double u = double(draw >> 11) * (1.0 / 9007199254740992.0);  // [0, 1)
    bool filled = u < double(p.fill[int(kind)]);
    std::string error = filled ? std::string() : p.failText;
    // The result is fixed now and only its delivery waits, so later changes to settings or
    // overrides don't affect it.
    SdkQueue::Post([done = std::move(done), filled, error] { done(filled, error); }, p.loadLatency);
}

bool SimNetwork::Show(AdKind kind, ShowHandlers handlers) {
    NetworkProfile p = profile();
    return TestAdScreen::Open({.network = title_,
                               .kind = kind,
                               .seconds = p.adSeconds,
                               .viewer = p.viewer,
                               .handlers = std::move(handlers)});
}

// Merges with earlier calls: a fill of 0 followed by a call with -1 and Skips leaves both 0 and
// Skips in force.
void SimNetwork::SetOverride(std::string_view key, float fill, std::optional<Viewer> viewer) {
    auto& o = state().overrides[std::string(key)];
    if (fill >= 0) o.fill = fill;
    if (viewer) o.viewer = viewer;
}

void SimNetwork::ClearOverrides() { state().overrides.clear(); }
void SimNetwork::SetSeed(uint64_t seed) { state().seed = seed; }

}  // namespace services::ads
