// The ad and analytics play scripts of scripts/, played in-process on the shipped
// settings: the developer scene's ad buttons, the banner across scenes, retention with
// a fixed clock, and the share button.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/present/graphics.h"
#include "platform/present/screen.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "tests/ads/ads_fixture.h"
#include "tests/support/game_script.h"

namespace {

using testing_support::PlayGameScript;

class AdsScripts : public ::testing::Test {
protected:
    AdsScripts() {
        ads_test::ResetAdServices();
        services::Settings::Get().Load(std::filesystem::path(MAKEOVER_SOURCE_DIR) / "config/game.json");
        services::Device::SetFolders(h.dataDir(), h.dataDir() / "cache");
    }
    ~AdsScripts() override {
        ads_test::ResetAdServices();
        services::Settings::Get().Clear();
    }
    void Play(const char* file, const char* scene) {
        auto out = PlayGameScript(h, file, scene);
        EXPECT_TRUE(out.finished) << "stopped at command " << out.stoppedAt;
        EXPECT_FALSE(out.failed) << out.error;
    }
    testing_support::Harness h;
};

TEST_F(AdsScripts, DeveloperSceneShowsEveryNetworksTestAd) { Play("ads-dev.play", "DevTest"); }

TEST_F(AdsScripts, BannerAcrossTheScenes) { Play("banner.play", "splash LandScape"); }

TEST_F(AdsScripts, RetentionWithAFixedClock) {
    services::Clock::SetNow(services::Clock::TimePoint(std::chrono::seconds(1766620800)));
    Play("retention.play", "splash LandScape");
}

TEST_F(AdsScripts, ShareWritesThePictureAndRecordsTheShare) {
    // A screen to capture: an offscreen device, as headless runs draw screenshots.
    auto device = present::SdlRenderDevice::Offscreen(320, 180);
    ASSERT_TRUE(device);
    present::Graphics::SetDevice(device.get());
    Play("share.play", "DevTest");
    present::Graphics::SetDevice(nullptr);
    present::Screen::Reset();  // the device set the screen's size
    ASSERT_EQ(services::ShareSheet::shared().size(), 1u);
    const auto& share = services::ShareSheet::shared()[0];
    EXPECT_EQ(share.text, services::Settings::Get().String("share.text"));
    EXPECT_TRUE(share.file.starts_with((h.dataDir() / "Fernwick" / "TempImages").string())) << share.file;
    EXPECT_TRUE(share.file.ends_with(".png"));
}

// A full ad run: no identifier or key of the settings ever reaches the log, the ad log
// or the events file.
TEST_F(AdsScripts, NoIdOrKeyIsEverWritten) {
    // The run is what is scanned; whether each of its checks held is the test above's.
    PlayGameScript(h, "ads-dev.play", "DevTest");
    ASSERT_TRUE(engine::Log::Contains("AdMob test ad (interstitial) opened"));
    std::vector<std::string> secrets;
    const auto& s = services::Settings::Get();
    for (const char* path : {"ads.admob.banner", "ads.admob.interstitial", "ads.admob.rewarded", "ads.vendor.gameId",
                             "ads.ironsource.appKey", "ads.applovin.sdkKey"})
        if (auto v = s.String(path); !v.empty()) secrets.push_back(v);
    ASSERT_EQ(secrets.size(), 6u);
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string adLog = read(h.dataDir() / "ads.log");
    std::string events = read(h.dataDir() / "analytics.jsonl");
    EXPECT_FALSE(adLog.empty());
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret.substr(0, 6) + "...");
        for (const std::string& line : engine::Log::History()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(adLog.find(secret), std::string::npos);
        EXPECT_EQ(events.find(secret), std::string::npos);
        for (const std::string& path : s.Paths()) EXPECT_EQ(s.Describe(path).find(secret), std::string::npos);
    }
}

}  // namespace
