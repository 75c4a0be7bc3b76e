// Achievements through the overlay the game builds: additions, the notice queue on the
// fixed clock, unlock and badge, the panel's rows and the button's visibility per scene.
#include <string>

#include "achievements/ach_panel_btn.h"
#include "achievements/achievement_item.h"
#include "achievements/achievement_manager.h"
#include "achievements/achievement_updater.h"
#include "achievements/game_data.h"
#include "achievements/global_constant.h"
#include "achievements/number_text.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/text.h"
#include "platform/store/prefs.h"
#include "scenes/kit/achievement_overlay.h"
#include "tests/core/flow_fixture.h"

namespace {

using engine::GameObject;
using game::AchievementUpdater;
using game::GlobalConstant;

void BuildEmpty(engine::Scene&) { GameObject::Create("Thing"); }

class Achievements : public flow_test::FlowFixture {
protected:
    Achievements() {
        engine::SceneManager::Register("ach.a", 910, BuildEmpty);
        engine::SceneManager::Register("ach.b", 911, BuildEmpty);
        h.Load("ach.a");
        scenes::BuildAchievementOverlay();
        h.Frames(1);
    }
    AchievementUpdater* updater() const { return AchievementUpdater::Instance.Get(); }
    void Add(const char* key, float amount) { updater()->Add(key, amount); }
    // Gives a marker text when no text of that name is found, so a comparison fails with a
    // readable message instead of reading through null.
    std::string TextOf(const char* name) const {
        auto* t = Get<present::Text>(name);
        return t ? t->text : "<inactive>";
    }
    // The default of -1 tells a key that was never stored from one stored as 0.
    static float Stored(const char* key) { return store::Prefs::GetFloat(key, -1); }
};

// Walks one key across its target: 20 of 40 queues a progress notice, 40 unlocks, and 60 is only
// stored.
TEST_F(Achievements, TwoAdditionsReachTheTargetAndAThirdIsSilent) {
    // BronzeTrophy: target 40.
    Add("BronzeTrophy", 20);
    EXPECT_TRUE(engine::Log::Contains("dictionaryToQue: 1"));
    // A queued notice does not show at once; 0.15 s is past its short delay.
    h.Seconds(0.15f);
    ASSERT_TRUE(Active("ProgressNotice"));
    EXPECT_EQ(TextOf("NoticeText"), "BronzeTrophy");
    // NoticeFrom holds the value before the addition, NoticeAdd the amount with its sign.
    EXPECT_EQ(TextOf("NoticeFrom"), "0");
    EXPECT_EQ(TextOf("NoticeAdd"), "+20");
    h.Seconds(2.1f);
    EXPECT_FALSE(Active("ProgressNotice"));

    Add("BronzeTrophy", 20);
    // No time passes after the addition: the unlock notice must be up when Add returns, without
    // going through the queue.
    EXPECT_TRUE(Active("UnlockNotice"));
    EXPECT_EQ(TextOf("UnlockText"), "BronzeTrophy Achievment Is Completed.");
    EXPECT_TRUE(store::Prefs::GetInt("BronzeTrophyunlock") == 1);
    EXPECT_EQ(GlobalConstant::notificationCount, 1);
    EXPECT_TRUE(updater()->dictionaryToQue.empty()) << "the unlock queues no progress notice";
    h.Seconds(2.1f);
    EXPECT_FALSE(Active("UnlockNotice"));

    Add("BronzeTrophy", 20);
    h.Seconds(0.2f);
    // The stored value is not capped at the target: 20 + 20 + 20 = 60.
    EXPECT_EQ(Stored("BronzeTrophy"), 60);
    EXPECT_FALSE(Active("UnlockNotice"));
    EXPECT_FALSE(Active("ProgressNotice"));
    EXPECT_EQ(GlobalConstant::notificationCount, 1) << "unlocked once";
}

// All three additions fall in the same frame. The sampled moments fit a delay of about 0.1 s
// before each notice and about 2 s on screen: 0.1 to 2.1, 2.2 to 4.2, 4.3 to 6.3.
TEST_F(Achievements, QuickAdditionsShowOneAfterAnotherInTicketOrder) {
    Add("SilverStar", 5);
    Add("GoldStar", 12.5f);
    Add("GoldFree", 10);
    EXPECT_TRUE(engine::Log::Contains("dictionaryToQue: 3"));
    struct Moment {
        float at;  // seconds after the additions
        const char* shown;  // nullptr: no notice
    };
    const Moment moments[] = {{0.05f, nullptr}, {0.12f, "SilverStar"}, {2.08f, "SilverStar"}, {2.15f, nullptr},
                              {2.22f, "GoldStar"}, {4.18f, "GoldStar"}, {4.32f, "GoldFree"}, {6.4f, nullptr}};
    int frame = 0;
    for (const Moment& m : moments) {
        // Rounds the absolute time to a frame at 60 a second and runs only the difference, so
        // rounding errors do not add up: 0.12 s is frame 7 and 2.08 s is frame 125, a step of 118
        // frames.
        const int until = int(m.at * 60 + 0.5f);
        h.Frames(until - frame);
        frame = until;
        if (m.shown) {
            EXPECT_EQ(TextOf("NoticeText"), m.shown) << "at " << m.at;
        } else {
            EXPECT_FALSE(Active("ProgressNotice")) << "at " << m.at;
        }
    }
    EXPECT_FALSE(updater()->playing);
}

TEST_F(Achievements, GeneralNumbersInTheTexts) {
    // 0.1f is not exactly 0.1, so the text must be rounded rather than show all the float's
    // digits; whole values carry no decimal point.
    const std::pair<float, const char*> cases[] = {{20, "20"}, {12.5f, "12.5"}, {0, "0"}, {0.1f, "0.1"}, {60, "60"}};
    for (auto [value, text] : cases) EXPECT_EQ(game::GeneralNumber(value), text);
}

TEST_F(Achievements, AddBeforeThePanelEverOpenedFillsTheTable) {
    // If the table were already filled here, the test would prove nothing about Add filling it.
    ASSERT_FALSE(game::AchievementManager::getAllTargetProcess);
    Add("GoldTrophy", 20);  // target 20
    EXPECT_TRUE(game::AchievementManager::getAllTargetProcess);
    EXPECT_TRUE(Active("UnlockNotice"));
    EXPECT_EQ(TextOf("UnlockText"), "GoldTrophy Achievment Is Completed.");
}

TEST_F(Achievements, AnUnknownKeyIsStoredAndLoggedWithoutANotice) {
    Add("NoSuchThing", 3);
    // Long enough for a queued notice to have appeared, so the two checks for no notice mean
    // something.
    h.Seconds(0.3f);
    EXPECT_EQ(Stored("NoSuchThing"), 3);
    EXPECT_TRUE(engine::Log::Contains("NoSuchThing is not in the achievement list"));
    EXPECT_FALSE(Active("ProgressNotice"));
    EXPECT_FALSE(Active("UnlockNotice"));
}

TEST_F(Achievements, ANoticeAskedForJustBeforeASceneChangeShowsInTheNextScene) {
    Add("BronzeTrophy", 10);
    // The change is asked for before the notice's delay has run out, so the updater, its queue and
    // the notice object must all outlive the first scene.
    engine::SceneManager::LoadScene("ach.b");
    h.Frames(1);
    ASSERT_EQ(Scene(), "ach.b");
    h.Seconds(0.15f);
    EXPECT_TRUE(Active("ProgressNotice"));
    EXPECT_EQ(TextOf("NoticeText"), "BronzeTrophy");
}

TEST_F(Achievements, TheQueueGoesOnWhenTheNoticeDisappearsWhileShowing) {
    Add("SilverStar", 5);
    Add("GoldStar", 5);
    h.Seconds(0.15f);
    ASSERT_TRUE(Active("ProgressNotice"));
    // Destroyed while SilverStar shows and GoldStar still waits. By 0.65 s the queue must be
    // empty, well before the first notice would have ended, so the loop gives up instead of
    // waiting out the remaining notices.
    GameObject::Destroy(Find("ProgressNotice"));
    h.Seconds(0.5f);
    EXPECT_TRUE(updater()->dictionaryToQue.empty());
    EXPECT_FALSE(updater()->playing);
    EXPECT_TRUE(engine::Log::Contains("the progress notice is gone"));
}

TEST_F(Achievements, BadgeCountsUnlocksUntilThePanelOpensAndNeverGoesNegative) {
    Add("GoldTrophy", 20);
    Add("BronzeStar", 20);
    // Each addition reaches its target in one go, giving two unlocks; the frame lets the badge
    // pick up the new count.
    h.Frames(1);
    EXPECT_TRUE(Active("AchBadge"));
    EXPECT_EQ(TextOf("AchBadgeText"), "2");

    Tap("AchBtn");
    EXPECT_TRUE(Active("AchievementPanel"));
    EXPECT_EQ(GlobalConstant::notificationCount, 0);
    EXPECT_FALSE(Active("AchBadge"));

    // A claim takes one off, never below zero.
    auto* row = Get<game::AchievementItem>("Ach0");
    ASSERT_NE(row, nullptr);
    // Opening the panel has already set the count to 0, so both claims press against the lower
    // limit.
    row->ClaimBtn();
    row->ClaimBtn();
    EXPECT_EQ(GlobalConstant::notificationCount, 0);
    h.Frames(1);
    EXPECT_FALSE(Active("AchBadge"));
    Tap("AchClose");
    EXPECT_FALSE(Active("AchievementPanel"));
}

TEST_F(Achievements, ThePanelRebuildsItsRowsOnEveryOpening) {
    // Written straight to the store, so no notice or unlock comes first; the row must read it when
    // the panel opens: 30 / 40 = 0.75.
    store::Prefs::SetFloat("BronzeTrophy", 30);  // of 40
    Tap("AchBtn");
    auto* bronze = Get<game::AchievementItem>("Ach0");
    ASSERT_NE(bronze, nullptr);
    EXPECT_FLOAT_EQ(bronze->progressSlider->fillAmount, 0.75f);
    EXPECT_EQ(bronze->curentProgress->text, "30");
    EXPECT_EQ(bronze->target->text, "40");
    EXPECT_EQ(bronze->name->text, "Busy Bee");
    EXPECT_TRUE(bronze->BakBar->activeInHierarchy());
    Tap("AchClose");

    // 30 + 10 reaches the target of 40 while the panel is closed. The row pointer from the first
    // opening is used again below, so the rows must be refilled in place and not replaced by new
    // objects.
    Add("BronzeTrophy", 10);
    Tap("AchBtn");
    h.Seconds(0.3f);
    EXPECT_FALSE(bronze->BakBar->activeSelf()) << "a complete row hides its bar";
    EXPECT_EQ(bronze->curentProgress->text, "40");
    EXPECT_TRUE(bronze->achevmenticon->activeSelf());
    // This key is "is" plus the title shown in the row, not the achievement's own key.
    EXPECT_EQ(store::Prefs::GetInt("isBusy Bee"), 1) << "the complete row is recorded as claimed";
    EXPECT_TRUE(Active("Ach6")) << "every row is shown";
}

TEST_F(Achievements, CheerAddsToGoldFree) {
    Tap("AchBtn");
    Tap("Cheer");
    EXPECT_EQ(Stored("GoldFree"), 10);
}

TEST_F(Achievements, TheButtonHidesInTheMenuScenesAndShowsElsewhere) {
    auto* button = Find("AchBtn");
    ASSERT_NE(button, nullptr);
    struct Case {
        const char* scene;
        float scale;
    };
    // Hidden and shown scenes alternate, so a scale left over from the previous case cannot pass.
    const Case cases[] = {{"0.Mainmenu", 0}, {"ach.a", 0.95f}, {"LoadingScene", 0}, {"2.FemaleSelection", 0.95f}};
    for (const Case& c : cases) {
        engine::SceneManager::LoadScene(c.scene);
        h.Frames(2);  // the switch, then the new scene's first frame
        EXPECT_FLOAT_EQ(button->transform().localScale().x, c.scale) << c.scene;
    }
    // A scale mid-bounce is left alone.
    button->transform().SetLocalScale({1.1f, 1.1f, 1});
    h.Frames(1);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.1f);
}

}  // namespace
