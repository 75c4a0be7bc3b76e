// A headless game with the ad services of a fresh start: simulated networks that fill
// everything after 0.5 s and watch every ad for 2 s, test settings with recognisable
// ids and keys, the data folder in the harness's temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "ads/ad_receivers.h"
#include "ads/assign_ad_ids.h"
#include "ads/check_internet_connectivity.h"
#include "ads/general_script.h"
#include "ads/intitialize_admob_ads.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/net/ping.h"
#include "platform/net/reachability.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/ui/toast.h"
#include "platform/services/ads/sdk_runner.h"
#include "platform/services/ads/sim_network.h"
#include "platform/services/ads/test_ad_screen.h"
#include "platform/services/analytics_service.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/settings.h"
#include "platform/services/share_sheet.h"
#include "platform/store/remote_settings.h"
#include "scenes/kit/services_prefab.h"
#include "tests/support/harness.h"

namespace ads_test {

inline constexpr const char* kSettings = R"({
  "app": { "packageIdentifier": "com.example.makeover game" },
  "switches": { "IsForFamily": false, "IsTestModeForVendorAds": true },
  "ads": {
    "admob": { "banner": "ADMOB-BANNER-ID-111", "interstitial": "ADMOB-INTER-ID-222",
               "rewarded": "ADMOB-REWARD-ID-333", "adsPosition": 1, "bannerType": 1, "showBanner": 1 },
    "vendor": { "gameId": "VENDOR-GAME-ID-444" },
    "ironsource": { "appKey": "IRON-APP-KEY-555" },
    "applovin": { "sdkKey": "LOVIN-SDK-KEY-666" },
    "simulated": {
      "admob": { "fillRate": 1, "loadLatencySeconds": 0.5, "viewer": "watches", "adSeconds": 2 },
      "vendor": { "fillRate": 1, "loadLatencySeconds": 0.5, "viewer": "watches", "adSeconds": 2 },
      "ironsource": { "fillRate": 1, "loadLatencySeconds": 0.5, "viewer": "watches", "adSeconds": 2 },
      "applovin": { "fillRate": 1, "loadLatencySeconds": 0.5, "viewer": "watches", "adSeconds": 2 }
    }
  },
  "urls": { "storePage": "https://play.google.com/store/apps/details" },
  "network": { "pingTarget": "127.0.0.1" },
  "share": { "text": "Look at my makeover!" }
})";

// kSettings with one piece of text replaced (a fixture's variant of the settings).
inline std::string SettingsWith(std::string_view from, std::string_view to) {
    std::string s = kSettings;
    s.replace(s.find(from), from.size(), to);
    return s;
}

// Every id and key of kSettings: none may ever reach the log.
inline constexpr const char* kSecrets[] = {"ADMOB-BANNER-ID-111", "ADMOB-INTER-ID-222", "ADMOB-REWARD-ID-333",
                                           "VENDOR-GAME-ID-444",  "IRON-APP-KEY-555",   "LOVIN-SDK-KEY-666"};

// Counts the named notifications its object receives.
class Receiver : public engine::Component {
public:
    int videoWatches = 0, rewardedFailed = 0, adWatched = 0;
    void Clear() { videoWatches = rewardedFailed = adWatched = 0; }
    void Receive(std::string_view m) override {
        if (m == "VideoWatches") ++videoWatches;
        else if (m == "RewardedVideoFailed") ++rewardedFailed;
        else if (m == "AdWatched") ++adWatched;
    }
};

inline void ResetAdServices() {
    services::ads::ResetSimulatedSdks();
    services::Analytics::Reset();
    services::ShareSheet::Reset();
    services::Clock::Reset();
    store::RemoteSettings::Clear();
    net::ClearPingAnswer();
    net::SetReachabilityOverride(std::nullopt);
    game::IntitializeAdmobAds::interstitial.reset();
    game::AdReceivers::callBackObject.Reset();
    game::AdReceivers::callBackObjectForInter.Reset();
    engine::Time::timeScale = 1;
    present::AudioListener::SetVolume(1);
    present::Toast::Reset();  // a script's last toast must not reach the next test
}

class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        ResetAdServices();
        services::Device::Reset();
        services::Device::SetFolders(h.dataDir(), h.dataDir() / "cache");
        services::Settings::Get().LoadText(kSettings, "ads-test.json");
        engine::Log::ClearHistory();
    }
    // A fixture may load other settings here (before any service is built).
    void SetUp() override {
        if (std::string text = settingsText(); text != kSettings) {
            services::Settings::Get().LoadText(text, "ads-test.json");
            engine::Log::ClearHistory();
        }
    }
    ~AdsTest() override {
        ResetAdServices();
        services::Settings::Get().Clear();
    }
    virtual std::string settingsText() const { return kSettings; }

    // The survivors' services, as the splash builds them, plus a receiver of outcomes.
    Receiver* StartServices() {
        services = scenes::BuildServices();
        auto* r = engine::GameObject::Create("Receiver")->AddComponent<Receiver>();
        game::AdReceivers::callBackObject = &r->gameObject();
        game::AdReceivers::callBackObjectForInter = &r->gameObject();
        return r;
    }
    static int LogCount(std::string_view line) {
        const auto& lines = engine::Log::History();
        return int(std::count(lines.begin(), lines.end(), line));
    }
    static int LogContaining(std::string_view text) {
        const auto& lines = engine::Log::History();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    testing_support::Harness h;
    engine::GameObject* services = nullptr;
};

}  // namespace ads_test
