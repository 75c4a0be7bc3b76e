// Family mode (the setting switches.familyMode, off by default): every network that
// has a child-directed tag gets it, AppLovin is left out, and no interstitial shows in
// the first kQuietSeconds of a run.
#pragma once

namespace game {

struct FamilyMode {
    static constexpr double kQuietSeconds = 30;
    static bool On();
    // False in family mode during the first kQuietSeconds of real time.
    static bool InterstitialAllowed();
};

}  // namespace game
