/*
 * Gathers ad ids, switches and links in one object that outlives scene loads, and passes banner
 * requests on to the AdMob adapter. Values come in two layers: the constructor reads the settings,
 * then Awake lets the preference store replace some of them, reports the days since the recorded
 * start date and builds the store page link. The banner methods act on the adapter's static
 * bannerView, and some ask the adapter for a banner when there is none. Code that may run without
 * this object uses the static IfAny calls.
 */
#include "ads/assign_ad_ids.h"

#include <fmt/format.h>

#include <stdexcept>

#include "ads/general_script.h"
#include "ads/intitialize_admob_ads.h"
#include "analytics/packed_date.h"
#include "platform/engine/log.h"
#include "platform/services/analytics_service.h"
#include "platform/services/device.h"
#include "platform/services/settings.h"
#include "platform/store/prefs.h"

namespace game {
namespace {

constexpr const char* kStartDate = "StartDate";

// Percent-encoding of a query value (RFC 3986 unreserved characters pass).
std::string encodeQueryValue(std::string_view v) {
    std::string out;
    // Unsigned, so bytes above 127 are not negative: é in UTF-8 becomes %C3%A9.
    for (unsigned char c : v) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~')
            out.push_back(char(c));
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

services::ads::admob::BannerView* banner() { return IntitializeAdmobAds::bannerView.Get(); }

}  // namespace

engine::Ref<AssignAdIds> AssignAdIds::instance;
std::string AssignAdIds::_lovinid;

// Settings must be readable before this component is created. Several of these values are the
// fallbacks that Awake hands to the store lookups, so they have to be in place first.
AssignAdIds::AssignAdIds() {
    const auto& s = services::Settings::Get();
    TestingInEditor = s.Bool("switches.TestingInEditor", false);
    IsForFamily = s.Bool("switches.IsForFamily", false);
    IsTestModeForVendorAds = s.Bool("switches.IsTestModeForVendorAds", false);
    wantToSkipFirstAd = s.Bool("switches.wantToSkipFirstAd", false);
    familyMode = s.Bool("switches.familyMode", false);
    admobBanner = s.String("ads.admob.banner");
    admobInterstial = s.String("ads.admob.interstitial");
    admobRewarded = s.String("ads.admob.rewarded");
    adsPosition = s.Int("ads.admob.adsPosition", 1);
    // Only 2 selects the smart banner; 1, 0 or an unknown number gives the simple one.
    bannerType = s.Int("ads.admob.bannerType", 1) == 2 ? BannerType::Smart_Banner : BannerType::Simple_Banner;
    showBanner = s.Int("ads.admob.showBanner", 1) == 0 ? ShowBannerEnum::hideBanner : ShowBannerEnum::showBanner;
    vendorId = s.String("ads.vendor.gameId");
    LovinID = s.String("ads.applovin.sdkKey");
    ironSourceID = s.String("ads.ironsource.appKey");
    moreGames = s.String("urls.moreGames");
    privacypolicy = s.String("urls.privacyPolicy");
    nativeAdsLink = s.String("urls.nativeAdsLink");
    loadingScreenLink = s.String("urls.loadingScreenLink");
    gifAdsDropboxLink = s.String("urls.gifAdsDropboxLink");
    textToShare = s.String("share.text");
}

void AssignAdIds::Awake() {
    if (instance && instance.Get() != this) {
        // One hub for the whole run: a second copy from a reloaded scene removes itself.
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    try {
        services::Device::KeepScreenAwake(true);
        engine::GameObject::DontDestroyOnLoad(&gameObject());
        using store::Prefs;
        admobBanner = Prefs::GetString("admobBanner", admobBanner);
        admobInterstial = Prefs::GetString("admobInterstial", admobInterstial);
        admobRewarded = Prefs::GetString("admobRewarded", admobRewarded);
        // The enum's own number is the fallback, so the configured choice survives an absent entry
        // only while hideBanner is 0 and, in the next lookup, Smart_Banner is 2.
        showBanner = Prefs::GetInt("show_banner", int(showBanner)) == 0 ? ShowBannerEnum::hideBanner
                                                                        : ShowBannerEnum::showBanner;
        bannerType = Prefs::GetInt("banner_type", int(bannerType)) == 2 ? BannerType::Smart_Banner
                                                                        : BannerType::Simple_Banner;
        // Static, so the id can be read without an instance; LovinID itself keeps the value from
        // the settings.
        _lovinid = Prefs::GetString("LovinID", LovinID);
        SendRetentionAnalytics();
        // Stays last: StorePageFor throws on an empty package identifier, and by then the ids are
        // loaded and the retention event is sent.
        rates_us = StorePageFor(services::Settings::Get().String("urls.storePage", "https://play.google.com/store/apps/details"),
                                services::Device::packageIdentifier());
    } catch (const std::exception& e) {
        // A throw skips the steps after it, but instance and the values already assigned remain in
        // use.
        GeneralScript::SendExceptionEmail(e.what(), "function not set");
    }
}

std::string AssignAdIds::StorePageFor(std::string_view storePage, std::string_view packageId) {
    if (packageId.empty()) throw std::runtime_error("the app has no package identifier");
    // The page must not carry a query of its own, since ?id= is appended as is. The package
    // com.example.game gives ?id=com.example.game, its dots unencoded.
    return std::string(storePage) + "?id=" + encodeQueryValue(packageId);
}

// --- banner facade ------------------------------------------------------------------

void AssignAdIds::ShowMyBanner() {
    if (auto* admob = IntitializeAdmobAds::_instance.Get()) admob->RequestBanner();
}

void AssignAdIds::ShowBanner() {
    // With the setting off, this call destroys an existing banner instead of showing it, and
    // bannerRequested becomes false.
    bool on = showBanner == ShowBannerEnum::showBanner;
    bannerRequested = on;
    if (auto* b = banner()) {
        if (on) b->Show();
        else b->Destroy();
    } else if (on) {
        if (auto* admob = IntitializeAdmobAds::_instance.Get()) admob->RequestBanner();
    }
}

void AssignAdIds::HideBanner() {
    // Cleared before the null test, so the request is withdrawn even when no banner exists yet.
    bannerRequested = false;
    auto* b = banner();
    if (!b) return;
    // A hidden banner is kept for the next Show; with banners switched off it is destroyed.
    if (showBanner == ShowBannerEnum::showBanner) b->Hide();
    else b->Destroy();
}

void AssignAdIds::RequestBanner() {
    // Unlike in ShowBanner, a switched-off setting changes nothing here and leaves an existing
    // banner alone.
    if (showBanner != ShowBannerEnum::showBanner) return;
    bannerRequested = true;
    if (auto* b = banner()) b->Show();
    else if (auto* admob = IntitializeAdmobAds::_instance.Get()) admob->RequestBanner();
}

void AssignAdIds::DestoryBanner() {
    if (auto* b = banner()) b->Destroy();
}

void AssignAdIds::CallInterstitialAd(int, bool) {
    // The placement callers come with the placements; until then the request is logged.
    engine::Log::Debug("Ads: interstitial asked of the hub ({})", adCaller ? "caller set" : "no caller");
}

void AssignAdIds::ShowBannerIfAny() {
    if (auto* hub = instance.Get()) hub->ShowBanner();
}

void AssignAdIds::HideBannerIfAny() {
    if (auto* hub = instance.Get()) hub->HideBanner();
}

// --- analytics ------------------------------------------------------------------------

void AssignAdIds::SendRetentionAnalytics() {
    using store::Prefs;
    auto now = services::Clock::Now();
    std::optional<services::Clock::TimePoint> stored;
    if (Prefs::HasKey(kStartDate)) {
        stored = UnpackDate(Prefs::GetString(kStartDate));
        // A value that is not a packed date is treated as absent and written again.
        if (!stored) engine::Log::Warn("Analytics: \"{}\" is not a date, written again", kStartDate);
    }
    if (!stored) {
        Prefs::SetString(kStartDate, PackLocalText(now));
        // Read back and parsed the way later runs do it, so the first run measures from the same
        // stored value.
        stored = UnpackDate(Prefs::GetString(kStartDate));
    }
    // If even the new text cannot be parsed, the date falls back to now and the event reports 0
    // days.
    oldDate = stored.value_or(now);
    currentDate = now;
    // Fractions are kept: 36 hours are 129600 s, which gives 1.5.
    double days = std::chrono::duration<double>(currentDate - oldDate).count() / 86400.0;
    std::string value = fmt::format("{}", days);
    engine::Log::Info("Analytics: retention {} days", value);
    SendAnalytics("Self Retention", "AssignAdIds", value);
}

void AssignAdIds::SendAnalytics(std::string_view eventName, std::string_view callingFrom, std::string_view anyValue) {
    // callingFrom becomes the parameter's name and anyValue its value, so the retention event
    // carries the days under AssignAdIds.
    services::Analytics::CustomEvent(eventName, {{std::string(callingFrom), std::string(anyValue)}});
}

void AssignAdIds::SendAnalytics(std::string_view eventName) { services::Analytics::CustomEvent(eventName); }

}  // namespace game
