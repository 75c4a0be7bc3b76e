// One simulated ad network: what it fills, how long a load takes, what its viewer
// does. The four SDK stand-ins (admob_sdk.h, vendor_sdk.h, ironsource_sdk.h,
// applovin_sdk.h) each own one and speak their own SDK's language on top of it.
//
// The profile comes from the settings, "ads.simulated.<network>":
//   fillRate            chance 0..1 that a load fills (every kind)
//   fill.<kind>         the same for one kind: "banner", "interstitial", "rewarded"
//   loadLatencySeconds  real seconds from a load to its answer
//   failText            the error text of a load that did not fill
//   viewer              "watches" | "closesEarly" | "skips" (what the shown ad's viewer does)
//   adSeconds           length of a shown ad
// A play script or a test may override fill and viewer (`set-ad`). Draws come from a
// generator seeded with the run's seed, the network's name and the load's number, so
// a run replays exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace services::ads {

enum class AdKind { Banner, Interstitial, Rewarded };
enum class Viewer { Watches, ClosesEarly, Skips, Stalls };  // Stalls: never closes (watchdog tests)
enum class ShowOutcome { Completed, ClosedEarly, Skipped, Failed };

std::string_view KindName(AdKind kind);
std::string_view OutcomeName(ShowOutcome outcome);
// "watches" / "closes-early" / "closesEarly" / "skips" / "stalls"; false when unknown.
bool ParseViewer(std::string_view text, Viewer& out);

struct NetworkProfile {
    float fill[3] = {1, 1, 1};  // by AdKind
    float loadLatency = 0.5f;
    std::string failText = "No fill";
    Viewer viewer = Viewer::Watches;
    float adSeconds = 5;
};

// What a shown ad tells its network, in this order: opened, (rewarded), closed.
struct ShowHandlers {
    std::function<void()> opened;
    std::function<void()> rewarded;             // only for rewarded ads watched to the end
    std::function<void(ShowOutcome)> closed;    // always last
};

class SimNetwork {
public:
    // `key` is the settings name ("admob"), `title` what the test ad shows ("AdMob").
    SimNetwork(std::string key, std::string title);

    const std::string& key() const { return key_; }
    const std::string& title() const { return title_; }
    // The settings' profile with the overrides applied.
    NetworkProfile profile() const;

    // Answers `done(filled, errorText)` through the SDK queue after the load latency.
    void Load(AdKind kind, std::function<void(bool filled, const std::string& error)> done);
    // Opens the full-screen test ad; false (nothing opened) while another ad shows.
    bool Show(AdKind kind, ShowHandlers handlers);

    // Overrides for scripts and tests; a negative fill keeps the settings' fill.
    static void SetOverride(std::string_view key, float fill, std::optional<Viewer> viewer);
    static void ClearOverrides();
    static void SetSeed(uint64_t seed);

private:
    std::string key_, title_;
    uint64_t loads_ = 0;
};

}  // namespace services::ads
