/*
 * Drives AppLovin and translates its text notifications into calls on the game's ad receivers.
 * CallAds must succeed first: it sets IsInitialized, without which the two availability checks
 * answer no and load nothing. Once started, a check that finds no ad requests one, so a later
 * check can succeed. Notifications arrive in onAppLovinEventReceived, which also requests the next
 * ad after a reward or a hidden interstitial; isEarly carries an early close over to the reward
 * notification that follows it.
 */
#include "ads/intiize_lovin.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "ads/ad_log.h"
#include "ads/ad_receivers.h"
#include "ads/assign_ad_ids.h"
#include "ads/family_mode.h"
#include "platform/engine/log.h"

namespace game {

using services::ads::applovin::AppLovin;

engine::Ref<IntiizeLovin> IntiizeLovin::instance;
bool IntiizeLovin::isEarly = false;

namespace {

// The second "|" field of a notification, as a number; nullopt when missing or malformed.
std::optional<double> amountField(std::string_view ev) {
    size_t a = ev.find('|');
    if (a == std::string_view::npos) return std::nullopt;
    std::string_view rest = ev.substr(a + 1);
    // With no second bar, find returns npos and substr takes everything up to the end.
    std::string_view field = rest.substr(0, rest.find('|'));
    double v = 0;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    // The whole field must be a number: "X|10|Y" gives 10, while "X|10x" stops parsing at the x
    // and gives nullopt, as does the empty field in "X||Y".
    if (field.empty() || ec != std::errc{} || end != field.data() + field.size()) return std::nullopt;
    return v;
}

}  // namespace

void IntiizeLovin::Awake() {
    instance = this;
    isEarly = false;
    IsInitialized = false;
}

void IntiizeLovin::CallAds() {
    if (FamilyMode::On()) {
        AdLog::Write("applovin", "sdk", "left out in family mode");
        return;
    }
    try {
        isEarly = false;
        AppLovin::SetSdkKey(AssignAdIds::_lovinid);
        AppLovin::InitializeSdk();
        // Thrown to reach the handler below, which logs it and leaves out the loads and the
        // listener.
        if (!AppLovin::initialized()) throw std::runtime_error("AppLovin did not start");
        LoadRewardedAd();
        AppLovin::SetUnityAdListener(gameObject().name());
        LoadInterstitialAd();
        // Set last, so an exception in any step above leaves the flag as it was.
        IsInitialized = true;
    } catch (const std::exception& e) {
        engine::Log::Line(e.what());
    }
}

bool IntiizeLovin::HasRewardedAd() {
    bool ok = false;
    if (IsInitialized) {
        if (AppLovin::IsIncentInterstitialReady()) ok = true;
        else LoadRewardedAd();
    }
    AdLog::Write("applovin", "rewarded", ok ? "available: yes" : "available: no");
    return ok;
}

void IntiizeLovin::ShowRewardedAd() {
    AdLog::Write("applovin", "rewarded", "show");
    AppLovin::ShowRewardedInterstitial();
}

bool IntiizeLovin::HasInterstitalAd() {
    bool ok = false;
    if (IsInitialized) {
        // An interstitial held back by the quiet period stays preloaded; a new one is requested
        // only when none is there.
        if (AppLovin::HasPreloadedInterstitial()) ok = FamilyMode::InterstitialAllowed();
        else LoadInterstitialAd();
    }
    AdLog::Write("applovin", "interstitial", ok ? "available: yes" : "available: no");
    return ok;
}

void IntiizeLovin::ShowInterstitialAd() {
    AdLog::Write("applovin", "interstitial", "show");
    AppLovin::ShowInterstitial();
}

void IntiizeLovin::LoadRewardedAd() {
    AdLog::Write("applovin", "rewarded", "request");
    AppLovin::LoadRewardedInterstitial();
}

void IntiizeLovin::LoadInterstitialAd() {
    AdLog::Write("applovin", "interstitial", "request");
    AppLovin::PreloadInterstitial();
}

void IntiizeLovin::onAppLovinEventReceived(std::string_view ev) {
    try {
        // The game's audio is the test ad's to restore (it puts back the volume it found).
        if (ev.find("USERCLOSEDEARLY") != std::string_view::npos) isEarly = true;
        if (ev.find("REWARDAPPROVEDINFO") != std::string_view::npos) {
            // The amount serves only as a validity check: its value is not passed on, and a bad
            // one also skips the reload and the reset of isEarly.
            if (!amountField(ev)) return;  // a malformed amount ends this notification
            LoadRewardedAd();
            if (!isEarly) {
                AdReceivers::ToRewarded("VideoWatches");
                AdLog::Write("applovin", "rewarded", "outcome: reward");
            } else {
                AdLog::Write("applovin", "rewarded", "outcome: closed early, no reward");
            }
            // An early close cancels one reward only; the next approved video starts from false
            // again.
            isEarly = false;
        } else if (ev.find("VIDEOSTOPPED") != std::string_view::npos || ev.find("LOADFAILED") != std::string_view::npos) {
            AdReceivers::ToRewarded("RewardedVideoFailed");
            if (ev.find("LOADFAILED") != std::string_view::npos) AdLog::Write("applovin", "rewarded", "no fill");
        }
        // A separate test, not another else branch, so it is made whichever of the rewarded
        // branches above ran.
        if (ev.find("HIDDENINTER") != std::string_view::npos) {
            AdReceivers::ToInterstitial("AdWatched");
            AdLog::Write("applovin", "interstitial", "outcome: hidden");
            LoadInterstitialAd();
        }
        // An exact match, unlike the searches above: a longer text that contains LOADFAILED is
        // reported as a failure but not requested again here.
        if (ev == "LOADFAILED") LoadRewardedAd();
    } catch (const std::exception&) {
        // Swallowed: a notification never stops the game.
    }
}

}  // namespace game
