// Analytics: the packed date text written and read exactly, the retention event, the
// events file, the design-event names of GAEvents and the custom event of a button.
#include <fstream>

#include "analytics/ga_events.h"
#include "analytics/packed_date.h"
#include "analytics/send_analytics_details.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/store/prefs.h"
#include "tests/ads/ads_fixture.h"

namespace {

using ads_test::AdsTest;
using services::Clock;
using store::Prefs;

// Reads the whole file afresh on each call; a missing file gives an empty list, which the test of
// nothing being sent relies on.
std::vector<std::string> EventLines(const std::filesystem::path& data) {
    std::ifstream in(data / "analytics.jsonl");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

Clock::TimePoint At(int64_t unixSeconds) { return Clock::TimePoint(std::chrono::seconds(unixSeconds)); }

TEST(PackedDate, TicksOfKnownDatesAndTheLocalRoundTrip) {
    // 1 March 1922 is 701,689 days after 1 January of year 1, at 864,000,000,000 ticks a day.
    EXPECT_EQ(game::CivilTicks(1922, 3, 1), 606259296000000000);
    EXPECT_EQ(game::CivilTicks(1970, 1, 1), game::kUnixEpochTicks);
    EXPECT_EQ(game::CivilTicks(1, 1, 1), 0);
    Clock::SetLocalOffset(3600);
    // The Unix epoch itself, a date in 2024, and the start of 2100, which no longer fits in 32
    // signed bits.
    for (int64_t secs : {int64_t(0), int64_t(1709802330), int64_t(4102444800)}) {
        SCOPED_TRACE(secs);
        int64_t packed = game::PackLocal(At(secs));
        EXPECT_LT(packed, 0) << "local dates carry the top bit";
        // The mask drops the top two bits. The 62 left hold UTC ticks, so the offset of 3600 s
        // must not show in them: for 0 seconds they equal kUnixEpochTicks.
        EXPECT_EQ(uint64_t(packed) & 0x3FFFFFFFFFFFFFFFull, uint64_t(game::kUnixEpochTicks + secs * game::kTicksPerSecond));
        auto back = game::UnpackDate(std::to_string(packed));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, At(secs));
    }
    // Unzoned: a local clock time; at UTC+1 midnight of 1 March 1922 is 23:00 UTC the day before.
    auto unzoned = game::UnpackDate("606259296000000000");
    ASSERT_TRUE(unzoned);
    EXPECT_EQ(game::PackLocal(*unzoned) & 0x3FFFFFFFFFFFFFFFll, 606259296000000000 - 3600 * game::kTicksPerSecond);
    // The whole text must be a number in range: 9223372036854775808 is one more than a signed
    // 64-bit value holds, and " 5" is refused although common parsers skip leading spaces.
    for (const char* bad : {"", "abc", "12x", "9223372036854775808", " 5", "-"}) EXPECT_FALSE(game::UnpackDate(bad)) << bad;
    // This test has no fixture to reset the clock, so it puts back the offset it set.
    Clock::Reset();
}

// The parts are joined unpadded: 2024, 3, 7 gives 202437 and 9, 5, 30 gives 9530. Stamps therefore
// do not sort by time: 20241225 comes before 202437.
TEST(Screenshot, StampHasNoLeadingZeros) {
    struct Case {
        Clock::Local t;
        const char* stamp;
    } cases[] = {
        {{2024, 3, 7, 9, 5, 30}, "202437_9530"},
        {{2024, 12, 25, 23, 59, 59}, "20241225_235959"},
        {{2024, 3, 7, 1, 11, 5}, "202437_1115"},
        {{2024, 3, 7, 11, 1, 5}, "202437_1115"},  // the same name: the second replaces the first
    };
    for (const Case& c : cases) EXPECT_EQ("TempImages" + game::GeneralScript::StampFor(c.t), std::string("TempImages") + c.stamp);
}

class Retention : public AdsTest {};

TEST_F(Retention, FirstStartWritesTheDateThreeAndAHalfDaysLaterReadsAboutThreeAndAHalf) {
    Clock::SetNow(At(1709802330));
    StartServices();
    ASSERT_TRUE(Prefs::HasKey("StartDate"));
    // Negative because a date packed as local has its top bit set.
    EXPECT_LT(std::stoll(Prefs::GetString("StartDate")), 0);
    auto lines = EventLines(h.dataDir());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("name":"Self Retention","params":{"AssignAdIds":"0"})"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(R"("time":"2024-03-07T09:05:30.000Z")"), std::string::npos) << lines[0];

    // The old services go first, and the frame lets that finish before new ones are built. The
    // stored StartDate and the events file stay, as they would between two runs of the game.
    engine::GameObject::Destroy(services);
    h.Frames(1);
    // 3 x 86400 + 43200 = 302400 s, which is 3.5 days.
    Clock::SetNow(At(1709802330 + 3 * 86400 + 43200));
    StartServices();
    lines = EventLines(h.dataDir());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(R"("AssignAdIds":"3.5")"), std::string::npos) << lines[1];
}

TEST_F(Retention, AStartDateThatIsNoDateIsWrittenAgainAndCreationGoesOn) {
    Clock::SetNow(At(1709802330));
    Prefs::SetString("StartDate", "abc");
    // The counter is static and may carry over from earlier tests, so only its change is compared:
    // a bad date must not count as a reported error.
    int reports = game::GeneralScript::reportCount();
    StartServices();
    EXPECT_EQ(game::GeneralScript::reportCount(), reports);
    EXPECT_EQ(game::UnpackDate(Prefs::GetString("StartDate")), At(1709802330));
    EXPECT_FALSE(game::AssignAdIds::instance->rates_us.empty()) << "the steps after retention ran";
}

// A raw line break in the name or a value would split the record, so finding exactly one line
// already shows that it was escaped; parsing then checks that names, keys and values come back
// unchanged.
TEST_F(Retention, EventsAreEscapedJsonLines) {
    services::Analytics::CustomEvent("quote \" back \\ line \n tab \t", {{"k\"", "v\n"}});
    auto lines = EventLines(h.dataDir());
    ASSERT_EQ(lines.size(), 1u);
    auto parsed = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(parsed["name"], "quote \" back \\ line \n tab \t");
    EXPECT_EQ(parsed["params"]["k\""], "v\n");
    EXPECT_EQ(parsed["kind"], "custom");
}

class DesignEvents : public AdsTest {
protected:
    DesignEvents() {
        engine::SceneManager::Register("ads.ga.scene", 9311, [](engine::Scene&) {});
        h.Load("ads.ga.scene");
        services::Analytics::RequestInitialisation();
    }
    engine::GameObject* Panel(const char* name, engine::GameObject* parent = nullptr) {
        auto* g = present::CreateRect(name, parent)->gameObject().GetComponent<present::RectTransform>();
        g->gameObject().AddComponent<game::GAEvents>();
        return &g->gameObject();
    }
    // The button is added before GAEvents, so it is already there when GAEvents is enabled and can
    // be listened to.
    present::Button* Btn(const char* name, engine::GameObject* parent) {
        auto* r = present::CreateRect(name, parent);
        auto* b = r->gameObject().AddComponent<present::Button>();
        r->gameObject().AddComponent<game::GAEvents>();
        return b;
    }
    const std::vector<std::string>& sent() { return services::Analytics::recent(); }
};

// Events read "UI: scene: panel: action". MyCanvas, and a button without a parent, report under
// "Main Scene". Creating a button sends nothing, so the five events are two openings, two clicks
// and one close, in the order they happen.
TEST_F(DesignEvents, NamesOfPanelsAndButtons) {
    engine::GameObject* settings = Panel("SettingsPanel");
    present::Button* play = Btn("PlayBtn", settings);

    Panel("MyCanvas");
    present::Button* loose = Btn("LooseBtn", nullptr);
    play->Click();
    loose->Click();
    settings->SetActive(false);
    std::vector<std::string> expected = {
        "UI: ads.ga.scene: SettingsPanel: Opens",
        "UI: ads.ga.scene: Main Scene: Opens",
        "UI: ads.ga.scene: SettingsPanel: PlayBtn_ButtonClick",
        "UI: ads.ga.scene: Main Scene: LooseBtn_ButtonClick",
        "UI: ads.ga.scene: SettingsPanel: close",
    };
    EXPECT_EQ(sent(), expected);
}

TEST_F(DesignEvents, OneEventPerClickAfterTwoEnables) {
    engine::GameObject* panel = Panel("Shop");
    present::Button* buy = Btn("BuyBtn", panel);
    // Enabling a second time must not add a second click listener, or one click would send two
    // events.
    buy->gameObject().SetActive(false);
    buy->gameObject().SetActive(true);
    // Clears the events sent while building the panel. The reset also forgets that the service was
    // asked to start, so it is asked again.
    services::Analytics::Reset();
    services::Analytics::RequestInitialisation();
    buy->Click();
    EXPECT_EQ(sent(), std::vector<std::string>{"UI: ads.ga.scene: Shop: BuyBtn_ButtonClick"});
}

TEST_F(DesignEvents, NothingIsSentBeforeTheServiceWasAskedToStart) {
    // Undoes the start request made by the fixture. The opening, click and close that follow must
    // be dropped, neither remembered nor written to the file.
    services::Analytics::Reset();
    engine::GameObject* panel = Panel("EarlyPanel");
    Btn("EarlyBtn", panel)->Click();
    panel->SetActive(false);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(EventLines(h.dataDir()).empty());
}

TEST_F(DesignEvents, ARewardedButtonSendsItsCustomEvent) {
    StartServices();
    present::Button* b = Btn("WatchBtn", nullptr);
    auto* details = b->gameObject().AddComponent<game::SendAnalyticsDetails>();
    details->SceneName = "Makeup";
    details->ReasonForCallingAd = "Unlock lipstick";
    // Gives the new component a frame to start before the click.
    h.Frames(1);
    b->Click();
    auto lines = EventLines(h.dataDir());
    ASSERT_FALSE(lines.empty());
    // Starting the services has already written the retention event, so only the last line is
    // checked. SceneName becomes the parameter's key and ReasonForCallingAd its value.
    EXPECT_NE(lines.back().find(R"("name":"RewardedAd","params":{"Makeup":"Unlock lipstick"})"), std::string::npos)
        << lines.back();
}

}  // namespace
