// The award panel (bars, percentages, rolling score, Next) and the final scene's
// podium, run on the fixed clock.
#include <set>
#include <string>

#include "core/char_selection_obj.h"
#include "platform/store/prefs.h"
#include "stage/award_obj.h"
#include "stage/final_obj.h"
#include "tests/core/flow_fixture.h"

namespace {

using engine::GameObject;
using game::AwardObj;
using game::FinalObj;

TEST(AwardPercent, RoundsHalvesToEven) {
    const std::pair<float, const char*> cases[] = {
        {0.5f, "50 %"}, {0.625f, "62 %"}, {0.875f, "88 %"}, {0.834f, "83 %"}, {1.f, "100 %"}, {0.715f, "72 %"}};
    for (auto [value, text] : cases) EXPECT_EQ(AwardObj::Percent(value), text) << value;
}

// Needs no scene, since the placing follows from the score alone. The three places in a row are
// always 1, 2 and 3 in some order, and the player's is the trophy index plus one: a score of 7
// gives trophy 1, place 2, and the opponents places 3 and 1.
TEST(FinalPlacing, ScoreGivesThePodiumTrophyAndAchievement) {
    struct Row {
        int score, trophy, player, cmp1, cmp2;
        const char* achievement;
    };
    const Row rows[] = {{5, 2, 3, 1, 2, "BronzeStar"},   {6, 2, 3, 1, 2, "BronzeStar"},
                        {7, 1, 2, 3, 1, "SilverTrophy"}, {8, 1, 2, 3, 1, "SilverTrophy"},
                        {9, 0, 1, 3, 2, "GoldTrophy"}};
    for (const Row& r : rows) {
        const FinalObj::Placing p = FinalObj::PlacingFor(r.score);
        EXPECT_EQ(p.trophy, r.trophy) << r.score;
        EXPECT_EQ(p.player, r.player) << r.score;
        EXPECT_EQ(p.cmp1, r.cmp1) << r.score;
        EXPECT_EQ(p.cmp2, r.cmp2) << r.score;
        EXPECT_STREQ(p.achievement, r.achievement) << r.score;
    }
}

class Award : public flow_test::FlowFixture {
protected:
    // Loads the scene afresh on each call, then switches the panel on; the times in the tests
    // count from that moment. The search includes inactive objects because the panel may still be
    // off. A failed assertion leaves only this helper, not the test that called it.
    void OpenAward() {
        h.Load("6.StageDecor");
        h.Frames(1);
        panel = engine::SceneManager::GetActiveScene()->Find("AwardPanel", true);
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        award = panel->GetComponent<AwardObj>();
    }
    GameObject* panel = nullptr;
    AwardObj* award = nullptr;
};

TEST_F(Award, PercentagesTogetherAtOneAndAHalfSecondsAndNextAtThreePointSix) {
    OpenAward();
    EXPECT_GE(award->StyleVal, 0.5f);
    EXPECT_LE(award->StyleVal, 1.f);
    // Samples at 1.45 s and 1.55 s, on either side of the moment the percentages appear.
    h.Seconds(1.45f);
    EXPECT_EQ(award->FitTxt->text, "");
    EXPECT_EQ(award->StyleTxt->text, "");
    h.Seconds(0.1f);
    EXPECT_EQ(award->StyleTxt->text, AwardObj::Percent(award->StyleVal));
    EXPECT_EQ(award->BalletTxt->text, AwardObj::Percent(award->BalletVal));
    EXPECT_EQ(award->FitTxt->text, AwardObj::Percent(award->FitVal));
    EXPECT_FLOAT_EQ(award->FitnessBar->fillAmount, award->FitVal);
    // 1.55 s have already passed, so this stops at 3.55 s and the next step at 3.65 s, around the
    // start of Next's growth.
    h.Seconds(3.55f - 1.55f);
    EXPECT_FLOAT_EQ(award->NextBtn->transform().localScale().x, 0);
    h.Seconds(0.1f);
    EXPECT_GT(award->NextBtn->transform().localScale().x, 0) << "Next starts to grow at 3.6 s";
    EXPECT_GE(award->ScoreNum, 5);
    EXPECT_LE(award->ScoreNum, 9);
    EXPECT_EQ(award->Score->text, std::to_string(award->ScoreNum));
    EXPECT_TRUE(AwardObj::record.awarded);
}

// Adds in float on purpose: if 25 steps summed to a hair under 1, the loop would need a 26th
// digit.
TEST_F(Award, TheCounterRollsTwentyFiveDigits) {
    float count = 0;
    int digits = 0;
    while (count < 1) {
        count += AwardObj::kStep;
        ++digits;
    }
    EXPECT_EQ(digits, 25);
}

TEST_F(Award, RatingsAboveSevenTenthsEarnTheirAchievements) {
    OpenAward();
    // The ratings differ from run to run, so the first check follows whatever values came up; the
    // loop below sets them by hand to test the bound.
    const bool silver = award->FitVal > 0.7f, gold = award->StyleVal > 0.7f;
    EXPECT_EQ(store::Prefs::HasKey("SilverStar"), silver);
    EXPECT_EQ(store::Prefs::HasKey("GoldStar"), gold);
    // The bound itself: exactly 0.7 earns nothing, 0.71 does.
    for (auto [value, earns] : {std::pair{0.7f, false}, std::pair{0.71f, true}}) {
        // Clears the key first, or one earned on opening or in the pass before would count as
        // earned now.
        store::Prefs::DeleteKey("SilverStar");
        award->FitVal = value;
        award->StyleVal = 0.5f;
        award->AddRatingAchievements();
        EXPECT_EQ(store::Prefs::HasKey("SilverStar"), earns) << value;
    }
}

TEST_F(Award, EveryScoreFromFiveToNineComesUp) {
    std::set<int> seen;
    // The seed is set before the scene loads so that it governs every draw of that round. The loop
    // stops once five different scores have been seen; a score outside 5 to 9 would fail the
    // comparison at the end.
    for (uint64_t seed = 1; seed <= 40 && seen.size() < 5; ++seed) {
        engine::Random::InitState(seed);
        OpenAward();
        h.Seconds(2.7f);
        seen.insert(award->ScoreNum);
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9}));
}

class Final : public flow_test::FlowFixture {
protected:
    // Replaces the whole award record, so the final scene can be entered without playing the award
    // first. Figure 2 is always chosen, which is why the tests look for Girl2 and Boy2.
    void Enter(bool male, int score, bool awarded = true) {
        auto& r = game::CharSelectionObj::record;
        r.Male_Bool = male;
        r.Female_Bool = !male;
        r.SelectedChar = 2;
        AwardObj::record = {.ScoreNum = score, .awarded = awarded};
        h.Load("7.FinalScene");
        h.Frames(2);
    }
    // Null for an object that is missing as well as for one at the scene's root.
    GameObject* ParentOf(const char* name) {
        GameObject* g = engine::SceneManager::GetActiveScene()->Find(name, true);
        return g && g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr;
    }
};

TEST_F(Final, TheScorePlacesThePlayerAndBouncesTheirTrophy) {
    struct Case {
        bool male;
        int score;
        const char* figure;
        const char* place;
        const char* trophy;
        const char* key;
    };
    // One case for each trophy, with both the girl and the boy among them.
    const Case cases[] = {{false, 5, "Girl2", "Pos3", "BronzeTrophy", "BronzeStar"},
                          {true, 9, "Boy2", "Pos1", "GoldTrophy", "GoldTrophy"},
                          {true, 7, "Boy2", "Pos2", "SilverTrophy", "SilverTrophy"}};
    for (const Case& c : cases) {
        Enter(c.male, c.score);
        ASSERT_NE(ParentOf(c.figure), nullptr);
        EXPECT_EQ(ParentOf(c.figure)->name(), c.place) << c.score;
        EXPECT_TRUE(Active("CmpChar1")) << "the opponents show";
        GameObject* trophy = Find(c.trophy);
        // Taken two frames after the load, so the rise is measured from near the start of the
        // bounce.
        const float y0 = trophy->transform().localPosition().y;
        h.Seconds(0.25f);
        EXPECT_GT(trophy->transform().localPosition().y, y0 + 0.3f) << c.trophy << " bounces";
        EXPECT_FLOAT_EQ(store::Prefs::GetFloat(c.key), 20) << c.key;
        EXPECT_FALSE(Active("FinalPanel"));
        // The panel must be absent at 0.25 s and present by 5.25 s.
        h.Seconds(5);
        EXPECT_TRUE(Active("FinalPanel"));
        EXPECT_TRUE(Active("PlayAgain"));
        // Clears the stored achievements so that the next case starts without any.
        store::Prefs::DeleteAll();
    }
}

// Enters with no award given: the figures keep their parents, no achievement is stored, and the
// panel must still open.
TEST_F(Final, WithoutAnAwardNobodyIsPlacedAndNothingAdded) {
    Enter(false, 0, false);
    EXPECT_EQ(ParentOf("CmpChar1"), nullptr) << "still where the scene put it";
    EXPECT_EQ(ParentOf("Girl2")->name(), "FemaleParent");
    for (const char* key : {"BronzeStar", "SilverTrophy", "GoldTrophy"}) EXPECT_FALSE(store::Prefs::HasKey(key));
    h.Seconds(5.1f);
    EXPECT_TRUE(Active("FinalPanel")) << "still a way home";
}

}  // namespace
