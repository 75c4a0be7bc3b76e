// The full-screen test ad: the game stands still and is silent under it, gets back the
// time scale and volume it had, takes no taps, and a close that never comes is made
// by the watchdog.
#include "platform/services/ads/test_ad_screen.h"

#include "core/back_key.h"

#include "platform/present/audio/audio_listener.h"
#include "platform/present/input.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/event_system.h"
#include "platform/present/ui/image.h"
#include "tests/ads/ads_fixture.h"

namespace {

using ads_test::AdsTest;
using services::ads::AdKind;
using services::ads::ShowOutcome;
using services::ads::TestAdScreen;
using services::ads::Viewer;

// Opens a rewarded test ad and records what its handlers report. Each test picks the viewer, which
// decides how the ad ends.
class TestAd : public AdsTest {
protected:
    // Empty until the closed handler runs, so a test can tell an ad that has not closed from one
    // that closed with some outcome.
    std::optional<ShowOutcome> outcome;
    int rewards = 0;
    // Returns false when the ad is refused. The handlers capture this fixture, so they may only
    // run while it lives.
    bool Open(Viewer viewer, float seconds = 2) {
        return TestAdScreen::Open({.network = "AdMob",
                                   .kind = AdKind::Rewarded,
                                   .seconds = seconds,
                                   .viewer = viewer,
                                   .handlers = {.opened = nullptr,
                                                .rewarded = [this] { ++rewards; },
                                                .closed = [this](ShowOutcome o) { outcome = o; }}});
    }
};

// Opens the ad from several combinations of speed and volume. The ad must save the values on
// opening and restore those, not reset both to 1.
TEST_F(TestAd, PausesTheGameAndPutsBackWhatItFound) {
    struct Case {
        float scale, volume;
    };
    // The row with volume 0 stands for a player who has muted the game: the ad must not turn the
    // sound back on. The last row covers values other than 0 and 1.
    for (const Case& c : {Case{1, 1}, Case{4, 1}, Case{4, 0}, Case{0.5f, 0.3f}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", volume " << c.volume);
        engine::Time::timeScale = c.scale;
        present::AudioListener::SetVolume(c.volume);
        // Otherwise Completed from the previous row would satisfy the check below even if this ad
        // never closed.
        outcome.reset();
        ASSERT_TRUE(Open(Viewer::Watches));
        h.Frames(2);
        EXPECT_EQ(engine::Time::timeScale, 0);
        EXPECT_EQ(present::AudioListener::volume(), 0);
        // Taken while the ad is up. It must be exactly equal a second later, although the ad's own
        // 2 s countdown goes on; that countdown therefore cannot run on game time.
        double gameTime = engine::Time::time;
        h.Seconds(1);
        EXPECT_EQ(engine::Time::time, gameTime) << "game time stands still";
        h.Seconds(1.5f);
        ASSERT_EQ(outcome, ShowOutcome::Completed);
        EXPECT_EQ(engine::Time::timeScale, c.scale);
        EXPECT_FLOAT_EQ(present::AudioListener::volume(), c.volume);
    }
    // The time scale is static and the last row leaves it at 0.5, which would slow the tests that
    // follow.
    engine::Time::timeScale = 1;
}

// Only a video watched to the end pays the reward. Closing early and skipping are reported as
// different outcomes, but neither calls the rewarded handler.
TEST_F(TestAd, ViewersDecideTheOutcome) {
    struct Case {
        Viewer viewer;
        ShowOutcome outcome;
        int rewards;
    };
    for (const Case& c : {Case{Viewer::Watches, ShowOutcome::Completed, 1},
                          Case{Viewer::ClosesEarly, ShowOutcome::ClosedEarly, 0},
                          Case{Viewer::Skips, ShowOutcome::Skipped, 0}}) {
        outcome.reset();
        rewards = 0;
        ASSERT_TRUE(Open(c.viewer));
        // Longer than the 2 s ad, so each viewer has finished by the time the outcome is read.
        h.Seconds(3);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_FALSE(TestAdScreen::showing());
    }
}

TEST_F(TestAd, OneAdAtATimeAndTheCloseButtonClosesEarly) {
    // A stalling viewer leaves the ad open, so the refused second Open and the manual Close both
    // meet a showing ad.
    ASSERT_TRUE(Open(Viewer::Stalls));
    EXPECT_FALSE(Open(Viewer::Watches)) << "a second ad while one shows";
    h.Frames(2);
    // Closed after two frames, long before the 2 s have passed, so the outcome is ClosedEarly.
    // Time scale 1 shows that this way out restores the game as well.
    TestAdScreen::current()->Close();
    h.Frames(1);
    EXPECT_EQ(outcome, ShowOutcome::ClosedEarly);
    EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(TestAd, TheBackKeyClosesTheAdAndNothingBelowSeesIt) {
    present::Input::Install();
    // The scene's Home button answers the back key when no ad shows.
    auto* home = present::CreateRect("HomeBtn", nullptr)->gameObject().AddComponent<present::Button>();
    // With this role the button reacts to the same key as the ad, so the two really compete for
    // one press.
    home->gameObject().AddComponent<game::BackKey>()->role = game::BackKey::Role::GoesHome;
    int homeClicks = 0;
    home->onClick.AddListener([&homeClicks] { ++homeClicks; });
    ASSERT_TRUE(Open(Viewer::Stalls));
    h.Frames(1);
    present::Input::KeyPress(present::Key::Back);
    h.Frames(1);
    EXPECT_EQ(outcome, ShowOutcome::ClosedEarly);
    EXPECT_EQ(homeClicks, 0) << "the key was the ad's";
    // The second press proves that the button does answer the key. Without it, a button that never
    // worked would also pass the zero check above.
    present::Input::KeyPress(present::Key::Back);
    h.Frames(1);
    EXPECT_EQ(homeClicks, 1);
}

TEST_F(TestAd, TheWatchdogClosesAnAdWhoseCloseNeverComes) {
    // A scale other than 1 shows that the watchdog, like a normal close, gives back the value it
    // found.
    engine::Time::timeScale = 4;
    ASSERT_TRUE(Open(Viewer::Stalls, 2));
    // Stops half a second before the limit, which is the ad's 2 s plus kWatchdogSeconds. The next
    // wait of one second ends half a second after it, so the limit is checked from both sides.
    h.Seconds(2 + TestAdScreen::kWatchdogSeconds - 0.5f);
    EXPECT_TRUE(TestAdScreen::showing());
    h.Seconds(1);
    EXPECT_FALSE(TestAdScreen::showing());
    EXPECT_EQ(outcome, ShowOutcome::Completed) << "the reward was due at the countdown's end";
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(engine::Time::timeScale, 4);
    EXPECT_TRUE(engine::Log::Contains("closed by the watchdog"));
    engine::Time::timeScale = 1;
}

TEST_F(TestAd, TheSceneBelowGetsNoTaps) {
    present::Input::Install();
    present::EventSystem::Reset();
    auto* canvasObject = engine::GameObject::Create("Canvas");
    present::RectTransform::Of(*canvasObject);
    canvasObject->AddComponent<present::Canvas>();
    // A plain 400 by 400 button to tap on. The same point is used with and without the ad on top.
    auto* rect = present::CreateRect("Under", canvasObject, {.sizeDelta = {400, 400}});
    rect->gameObject().AddComponent<present::Image>();
    auto* button = rect->gameObject().AddComponent<present::Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    h.Frames(1);
    // Press and release are in separate frames, so the event system handles each of them as its
    // own step.
    auto tap = [&] {
        engine::Vector2 at = rect->screenRect().center();
        present::Input::PointerDown(at);
        h.Frames(1);
        present::Input::PointerUp(at);
        h.Frames(1);
    };
    // Confirms first that a tap reaches the button, so that the unchanged count under the ad means
    // something.
    tap();
    ASSERT_EQ(clicks, 1);
    ASSERT_TRUE(Open(Viewer::Stalls));
    h.Frames(1);
    tap();
    EXPECT_EQ(clicks, 1) << "the ad took the tap";
    TestAdScreen::current()->Close();
    // Lets the closed ad disappear before the next tap. A total of 2 also shows that the tap taken
    // by the ad is not delivered later.
    h.Frames(2);
    tap();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
