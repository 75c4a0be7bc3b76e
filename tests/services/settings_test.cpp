// The settings file: dotted lookups with defaults, and a missing or broken file that
// leaves the game on defaults with one log line and no secret in the log.
#include "platform/services/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/log.h"

namespace services {
namespace {

namespace fs = std::filesystem;

// Loads settings from literal JSON with LoadText or from a path with Load, then reads values back
// by dotted path and checks what was logged on the way. The log history is shared by the whole
// process, so tests that count lines clear it before the load they measure. linesWith counts a
// line once however often the text occurs in it, which lets the tests demand exactly one message
// per failure. After a failed load, lookups are expected to give the caller's default.
size_t linesWith(std::string_view text) {
    size_t n = 0;
    for (const auto& line : engine::Log::History()) n += line.find(text) != std::string::npos;
    return n;
}

// Shared by several tests, so a change here touches them all. The array serves lookups by index,
// loadLatencySeconds is a whole number read as a float, fillRate is a fraction that must not read
// as an int, and sdkKey holds a recognisable text to search for in output.
constexpr const char* kDoc = R"({
  "app": { "packageIdentifier": "com.example.game" },
  "switches": { "IsForFamily": true },
  "ads": {
    "admob": { "banner": "ca-app-pub-1/2", "adsPosition": 1 },
    "applovin": { "sdkKey": "SECRET-SDK-KEY" },
    "simulated": { "admob": { "fillRate": 0.75, "loadLatencySeconds": 2 } }
  },
  "promo": [ { "title": "first" }, { "title": "second" } ]
})";

TEST(Settings, DottedPathsReadTypedValues) {
    Settings s;
    ASSERT_TRUE(s.LoadText(kDoc, "test.json"));
    EXPECT_EQ(s.String("app.packageIdentifier"), "com.example.game");
    EXPECT_EQ(s.String("ads.admob.banner", "x"), "ca-app-pub-1/2");
    EXPECT_EQ(s.Int("ads.admob.adsPosition", 9), 1);
    EXPECT_FLOAT_EQ(s.Float("ads.simulated.admob.fillRate"), 0.75f);
    EXPECT_FLOAT_EQ(s.Float("ads.simulated.admob.loadLatencySeconds"), 2.f);  // an int reads as float
    EXPECT_TRUE(s.Bool("switches.IsForFamily"));
    // A numeric step indexes an array from zero, so promo.1 is the second entry.
    EXPECT_EQ(s.String("promo.1.title"), "second");
}

TEST(Settings, MissingPathsAndOtherTypesGiveTheDefault) {
    Settings s;
    ASSERT_TRUE(s.LoadText(kDoc, "test.json"));
    // Each path fails in its own way: an unknown name, a step into a string, an index past the two
    // promo entries, an index that is no number, or an empty step. "ads." and ".ads" must not be
    // taken for "ads".
    struct Case {
        const char* path;
    } cases[] = {{"ads.admob.nothing"}, {"nothing.at.all"}, {"ads.admob.banner.deeper"}, {"promo.2.title"},
                 {"promo.x.title"},     {""},               {"ads."},                    {".ads"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(s.Has(c.path));
        EXPECT_EQ(s.String(c.path, "def"), "def");
        EXPECT_EQ(s.Int(c.path, 7), 7);
    }
    EXPECT_EQ(s.Int("ads.admob.banner", 5), 5);           // a string is no int
    EXPECT_EQ(s.String("ads.admob.adsPosition", "d"), "d");  // an int is no string
    EXPECT_FALSE(s.Bool("ads.admob.adsPosition", false));
    EXPECT_EQ(s.Int("ads.simulated.admob.fillRate", 3), 3);  // a float is no int
}

TEST(Settings, MissingFileLogsOneLineAndUsesDefaults) {
    engine::Log::ClearHistory();
    Settings s;
    EXPECT_FALSE(s.Load("/nonexistent/makeover/game.json"));
    EXPECT_EQ(linesWith("Settings: /nonexistent/makeover/game.json: no such file, using defaults"), 1u);
    EXPECT_FALSE(s.loaded());
    EXPECT_EQ(s.String("app.packageIdentifier", "fallback"), "fallback");
}

TEST(Settings, BrokenFileLogsOneLineWithoutItsTextAndUsesDefaults) {
    fs::path file = fs::temp_directory_path() / ("makeover-settings-" + std::to_string(getpid()) + ".json");
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it. Three braces are opened and none closed, and the key comes before the break, where
    // a message quoting the input would reveal it.
    std::ofstream(file) << R"({ "ads": { "applovin": { "sdkKey": "SECRET-SDK-KEY" )";
    // Cleared before both loads, so the single "using defaults" line counted below also shows that
    // the successful load logs none.
    engine::Log::ClearHistory();
    Settings s;
    ASSERT_TRUE(s.LoadText(kDoc, "earlier.json"));
    EXPECT_FALSE(s.Load(file));
    EXPECT_EQ(linesWith("Settings: " + file.string() + ": not valid JSON"), 1u);
    EXPECT_EQ(linesWith("using defaults"), 1u);
    EXPECT_EQ(linesWith("SECRET"), 0u);
    // What an earlier load held is gone: the broken file means defaults.
    EXPECT_EQ(s.String("app.packageIdentifier", "fallback"), "fallback");
    fs::remove(file);
}

TEST(Settings, TopLevelMustBeAnObject) {
    engine::Log::ClearHistory();
    Settings s;
    EXPECT_FALSE(s.LoadText("[1, 2]", "list.json"));
    EXPECT_EQ(linesWith("Settings: list.json: top level is not an object, using defaults"), 1u);
}

TEST(Settings, SecretNamesAreNeverPrinted) {
    // The check looks at the path alone; auth.refreshToken is not in kDoc at all. Letter case is
    // ignored, as in api.SECRET, and "ads" counts only as a whole step, so adsette.name stays
    // visible.
    struct Case {
        const char* path;
        bool secret;
    } cases[] = {
        {"ads.applovin.sdkKey", true},   {"ads.vendor.gameId", true},     {"api.SECRET", true},
        {"auth.refreshToken", true},     {"ads.ironsource.appKey", true}, {"ads.admob.banner", true},
        {"ads.simulated.admob.fillRate", true}, {"adsette.name", false},
        {"app.packageIdentifier", true}, {"share.text", false},
    };
    Settings s;
    ASSERT_TRUE(s.LoadText(kDoc, "test.json"));
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Settings::IsSecretName(c.path), c.secret);
    }
    EXPECT_EQ(s.Describe("ads.applovin.sdkKey"), "ads.applovin.sdkKey = <hidden>");
    // Everything under "ads" is hidden: ad unit ids are identifiers whatever their key's name.
    EXPECT_EQ(s.Describe("ads.admob.banner"), "ads.admob.banner = <hidden>");
    EXPECT_EQ(s.Describe("switches.IsForFamily"), "switches.IsForFamily = true");
    // A missing value is reported as not set even under "ads", where a present one would be
    // hidden.
    EXPECT_EQ(s.Describe("ads.none"), "ads.none (not set)");
}

TEST(Settings, ShippedFileLoadsAndKeepsTrafficOnThisMachine) {
    Settings s;
    // Reads the real configuration from the source tree, so an edit to that file can fail this
    // test.
    ASSERT_TRUE(s.Load(fs::path(MAKEOVER_SOURCE_DIR) / "config/game.json"));
    EXPECT_EQ(s.String("network.pingTarget"), "127.0.0.1");
    for (const char* link : {"urls.nativeAdsLink", "urls.loadingScreenLink", "urls.gifAdsDropboxLink"})
        EXPECT_TRUE(s.String(link).starts_with("http://127.0.0.1:")) << link;
    EXPECT_EQ(s.String("urls.storePage"), "https://play.google.com/store/apps/details");
    EXPECT_FALSE(s.String("app.packageIdentifier").empty());
}

}  // namespace
}  // namespace services

namespace services {
namespace {

// Hostile or mistaken files: each gives the defaults and one line saying what and where.
TEST(SettingsBadFiles, DeepHugeAndOutOfRangeFilesFallBackWithTheirPlace) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // With 64 levels allowed, the 65th opening bracket is the first one too many, hence column 65
    // in the expected message.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    // The string value alone fills the size cap; the nine characters around it push the text over.
    const std::string wide = "{\"a\": \"" + std::string(Settings::kMaxFileBytes, 'x') + "\"}";
    // 1e999 is well-formed JSON but exceeds the range of a double. Its first digit is the eighth
    // character of the third line, after two blanks, the quoted name, the colon and a blank.
    const Case cases[] = {
        {"50,000 levels", deep, "nested deeper than 64 levels at line 1, column 65"},
        {"over the size cap", wide, "larger than 1048576 bytes"},
        {"a number too large", "{\n  \"a\": 1,\n  \"b\": 1e999\n}", "number out of range at line 3, column 8"},
        {"broken", "{\n  \"a\": 1,,\n}", "not valid JSON at line 2, column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::ClearHistory();
        Settings s;
        EXPECT_FALSE(s.LoadText(c.text, "bad.json"));
        // Two of the texts set "a" to 1 before their fault, so getting 7 shows that nothing read
        // before the error is kept.
        EXPECT_EQ(s.Int("a", 7), 7);
        EXPECT_EQ(linesWith("Settings: bad.json: "), 1u);
        EXPECT_EQ(linesWith(c.logged), 1u);
    }
}

// Deep but allowed documents walk without recursion (the old path walk blew the stack).
TEST(SettingsBadFiles, ADocumentAtTheDepthLimitLoadsAndLists) {
    Settings s;
    // One object holds kMaxDepth - 2 nested arrays around the number 1. With a limit of 64 that
    // makes 62 arrays, so 63 containers are open when the number is reached.
    std::string text = "{\"a\":" + std::string(Settings::kMaxDepth - 2, '[') + "1" +
                       std::string(Settings::kMaxDepth - 2, ']') + "}";
    EXPECT_TRUE(s.LoadText(text, "deep.json"));
    // Only the innermost number is listed; the containers on the way to it add no paths of their
    // own.
    EXPECT_EQ(s.Paths().size(), 1u);
}

TEST(SettingsBadFiles, AValueOfTheWrongTypeIsNamedOnceAndGivesTheDefault) {
    engine::Log::ClearHistory();
    Settings s;
    // The document itself is valid, so loading succeeds and each mismatch shows only when its
    // value is asked for. 3000000000 is a whole number but does not fit a 32-bit int.
    ASSERT_TRUE(s.LoadText(R"({"urls": {"privacyPolicy": 42, "storePage": null},
                               "n": 3000000000, "f": "fast", "b": 1})",
                           "typed.json"));
    EXPECT_EQ(s.String("urls.privacyPolicy", "https://d"), "https://d");
    EXPECT_EQ(s.String("urls.privacyPolicy", "https://d"), "https://d");  // asked again: no new line
    EXPECT_EQ(s.String("urls.storePage", "x"), "x");
    EXPECT_EQ(s.Int("n", 5), 5);
    EXPECT_EQ(s.Float("f", 0.5f), 0.5f);
    // The default is also true, so the result cannot show whether 1 was converted; the log line
    // checked below does.
    EXPECT_TRUE(s.Bool("b", true));
    EXPECT_EQ(linesWith("\"urls.privacyPolicy\" is a number, not a string"), 1u);
    // A null counts as a value of the wrong type and is logged, though the caller gets the default
    // as for a missing path.
    EXPECT_EQ(linesWith("\"urls.storePage\" is null, not a string"), 1u);
    EXPECT_EQ(linesWith("\"n\" is a number, not a whole number in range"), 1u);
    EXPECT_EQ(linesWith("\"f\" is a string, not a number"), 1u);
    EXPECT_EQ(linesWith("\"b\" is a number, not true or false"), 1u);
}

// Only regular files are read: a FIFO would block the start for ever, a folder or a
// device is no settings file.
TEST(SettingsBadFiles, OnlyRegularFilesAreRead) {
    const fs::path dir = fs::temp_directory_path() / ("makeover-settings-kinds-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path fifo = dir / "fifo";
    // Nothing ever writes to this FIFO, so a plain open for reading would hang the test. The
    // assertion stops here if it cannot be made, since the first case would then be a missing
    // file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        fs::path file;
        const char* reason;
    };
    for (const Case& c : {Case{fifo, "is not a regular file"}, Case{"/dev/zero", "is not a regular file"},
                          Case{dir, "is a folder, not a file"}, Case{dir / "missing.json", "no such file"}}) {
        SCOPED_TRACE(c.file.string());
        engine::Log::ClearHistory();
        Settings s;
        EXPECT_FALSE(s.Load(c.file));
        EXPECT_EQ(linesWith(std::string(c.reason) + ", using defaults"), 1u);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace services
