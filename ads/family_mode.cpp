/*
 * Answers from the live settings hub: with no hub, family mode is off and interstitials are
 * allowed.
 */
#include "ads/family_mode.h"

#include "ads/assign_ad_ids.h"
#include "platform/engine/time.h"

namespace game {

bool FamilyMode::On() {
    auto* hub = AssignAdIds::instance.Get();
    return hub && hub->familyMode;
}

bool FamilyMode::InterstitialAllowed() { return !On() || engine::Time::unscaledTime >= kQuietSeconds; }

}  // namespace game
