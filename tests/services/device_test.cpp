// Device services in a headless run: addresses are checked and recorded, never opened.
#include "platform/present/screen.h"
#include "platform/services/device.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/log.h"

namespace services {
namespace {

// Checks what the device services do and record in a headless run: which addresses they accept,
// what reaches the log, the counters behind quit and vibrate, the machine description and the data
// folders. Device and engine::Log keep state for the whole process, so the fixture resets the
// first and clears the second before each test; exact counts of opened addresses depend on that.
// The screen size and the XDG variables are not handled by the fixture, so the tests that change
// them restore them themselves.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::Reset();
        engine::Log::ClearHistory();
    }
    void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, OnlyHttpAndHttpsAddressesAreAccepted) {
    // The scheme is matched in any letter case, as the HTTPS row shows, but it must open the text,
    // be followed by two slashes and have something after them.
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.x", true},
        {"http://127.0.0.1:8765/a.json", true},
        {"HTTPS://Example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.x", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"http:/example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
        {"", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Device::OpenURL(c.url), c.ok);
    }
    // Three of the rows are accepted, and a refused address leaves no entry in the list.
    EXPECT_EQ(Device::openedUrls().size(), 3u);
    EXPECT_TRUE(engine::Log::Contains("Device: refused to open \"file:///etc/passwd\""));
}

// A refusal says the reason that applies, and the log never carries an address's
// control characters (an accepted one may hold C1 controls written as UTF-8).
TEST_F(DeviceTest, RefusalsGiveTheirReasonAndTheLogMasksControlCharacters) {
    struct Case {
        // The accepted rows differ in their bytes: C2 85 is the control character U+0085 and is
        // logged as a single "?", while C3 A9 is a letter and passes unchanged. The first literal
        // is split before "fake" because a \x escape takes every hex digit that follows, and "f"
        // and "a" are hex digits.
        std::string url;
        bool ok;
        const char* logged;
    } cases[] = {
        {"https://example.org/a b", false, "\"https://example.org/a b\": an address holds no blanks or control characters"},
        {"https://example.org/\n--x", false, "\"https://example.org/?--x\": an address holds no blanks"},
        {"https://", false, "\"https://\": the address names no page"},
        {"ftp://example.org", false, "\"ftp://example.org\": only http and https addresses open"},
        {"https://example.org/\xC2\x85" "fake", true, "would open https://example.org/?fake"},
        {"https://example.org/caf\xC3\xA9", true, "would open https://example.org/caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each row, so that a line logged for an earlier address cannot satisfy this
        // one.
        engine::Log::ClearHistory();
        EXPECT_EQ(Device::OpenURL(c.url), c.ok);
        EXPECT_TRUE(engine::Log::Contains(c.logged));
        // U+0080 to U+009F are written in UTF-8 as C2 followed by 80 to 9F, so neighbouring bytes
        // are checked in pairs. The casts matter where char is signed: a negative value would
        // never equal 0xC2.
        for (const std::string& line : engine::Log::History())
            for (size_t i = 0; i + 1 < line.size(); ++i)
                EXPECT_FALSE((unsigned char)line[i] == 0xC2 && (unsigned char)line[i + 1] >= 0x80 &&
                             (unsigned char)line[i + 1] <= 0x9F)
                    << line;
    }
}

TEST_F(DeviceTest, HeadlessRunRecordsAndLogsTheAddress) {
    ASSERT_TRUE(Device::headless());
    EXPECT_TRUE(Device::OpenURL("https://example.org/privacy"));
    // The same address again: repeats are recorded, not merged.
    EXPECT_TRUE(Device::OpenURL("https://example.org/privacy"));
    ASSERT_EQ(Device::openedUrls().size(), 2u);
    EXPECT_EQ(Device::openedUrls()[0], "https://example.org/privacy");
    EXPECT_TRUE(engine::Log::Contains("Device: would open https://example.org/privacy"));
}

TEST_F(DeviceTest, QuitVibrateAndScreenAwakeAreRecorded) {
    int shakes = 0;
    // The hook runs in addition to the recorded count. It captures a local by reference, so it
    // must not be called once this test has returned.
    Device::SetVibrateHook([&] { ++shakes; });
    Device::Vibrate();
    Device::Vibrate();
    EXPECT_EQ(Device::vibrations(), 2);
    EXPECT_EQ(shakes, 2);
    EXPECT_FALSE(Device::quitRequested());
    Device::Quit();
    EXPECT_TRUE(Device::quitRequested());
    Device::KeepScreenAwake(true);
    EXPECT_TRUE(Device::screenAwake());
    Device::Reset();
    EXPECT_FALSE(Device::quitRequested());
    EXPECT_EQ(Device::vibrations(), 0);
}

TEST_F(DeviceTest, DescribesTheMachine) {
    EXPECT_FALSE(Device::deviceModel().empty());
    EXPECT_TRUE(Device::operatingSystem().starts_with("Linux"));
    EXPECT_EQ(Device::screenSize(), (engine::Vector2{1280, 720}));
    present::Screen::Set({800, 600});
    EXPECT_EQ(Device::screenSize(), (engine::Vector2{800, 600}));
    // The size set above would otherwise carry over into later tests that expect the default.
    present::Screen::Set(present::Screen::kDefault);
}

TEST_F(DeviceTest, DataFoldersFollowXdgVariables) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    // Copied before the first setenv, which may invalidate the pointers from getenv. After that
    // the pointers serve only as flags that tell an unset variable from an empty one.
    std::string keepData = oldData ? oldData : "", keepCache = oldCache ? oldCache : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
    EXPECT_EQ(DefaultDataDir(), "/tmp/xdg-data/makeover");
    EXPECT_EQ(DefaultCacheDir(), "/tmp/xdg-cache/makeover");
    // A relative value is not a valid XDG folder: the home fallback applies.
    setenv("XDG_DATA_HOME", "relative", 1);
    // Only the tail is compared, since the home folder differs between machines.
    EXPECT_TRUE(DefaultDataDir().string().ends_with(".local/share/makeover"));
    if (oldData) setenv("XDG_DATA_HOME", keepData.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    if (oldCache) setenv("XDG_CACHE_HOME", keepCache.c_str(), 1); else unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace services
