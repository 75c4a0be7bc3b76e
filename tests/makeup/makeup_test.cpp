// The makeup scene as the game builds it: entering, the painting tasks and their
// counters, the eye-shade category and the blink, every-third sounds, the tool's hop
// home, and how the mask cuts the old and the new look.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/eye_blink_boy.h"
#include "core/level_keys.h"
#include "dressup/female_controller.h"
#include "makeup/female_make_obj.h"
#include "makeup/lips_col.h"
#include "makeup/make_up_drag.h"
#include "stage/star_panel.h"
#include "platform/present/physics/box_collider_2d.h"
#include "tests/dressup/look_fixture.h"
#include "tests/support/game_script.h"

namespace {

using engine::GameObject;
using engine::Ref;
using game::FemaleController;
using game::FemaleMakeObj;
using game::GameManager;
using testing_support::Sounds;
namespace levels = game::levels;

// Each test gets a freshly loaded scene, presses choices through look, wipes mask pieces through
// Touch, and reads the result from make's counters, tools and dummy sprites. No pointer input is
// simulated except in the final panel test, which taps a button by name.
class Makeup : public ::testing::Test {
protected:
    // The order matters: the game state is cleared first, then the girl is selected and her level
    // stored as 1, and only then is the scene loaded, so it enters with those values. The instance
    // pointers are read after loading and two frames. A failed ASSERT here makes gtest skip the
    // test body, so the tests use the three pointers without checking them.
    void SetUp() override {
        testing_support::FreshGame();
        game::CharSelectionObj::record.Female_Bool = true;
        store::Prefs::SetInt(levels::kFemale, 1);
        h.Load("4.FemaleMakeUp");
        h.Frames(2);
        make = FemaleMakeObj::instance.Get();
        look = FemaleController::instance.Get();
        sound = game::SoundManagerObj::instance.Get();
        ASSERT_TRUE(make && look && sound);
    }

    // The tool's wipe of one piece, as its collider's overlap reports it.
    static void Touch(GameObject* tool, const Ref<GameObject>& piece) {
        // Calls the trigger handler directly, so the result depends neither on a physics step nor
        // on where the tool stands. The tool must carry a LipsCol and the piece a BoxCollider2D,
        // since both are dereferenced unchecked.
        tool->GetComponent<game::LipsCol>()->OnTriggerEnter2D(*piece->GetComponent<present::BoxCollider2D>());
    }
    // Counts by each piece's own active flag, which ignores whether a parent is hidden.
    static int ActiveCount(const std::vector<Ref<GameObject>>& pieces) {
        return int(std::count_if(pieces.begin(), pieces.end(), [](const Ref<GameObject>& p) { return p->activeSelf(); }));
    }
    // Returns only the sounds that fn itself caused, by subtracting the counts taken before it
    // from those after. Sounds from loading or earlier presses therefore don't disturb a check.
    Sounds Completions(auto fn) {
        const Sounds before = testing_support::CountSounds(*sound);
        fn();
        const Sounds after = testing_support::CountSounds(*sound);
        return {after.clicks - before.clicks, after.completions - before.completions};
    }

    // Declared before the raw pointers, which own nothing and point into the scene that the
    // harness loaded.
    testing_support::Harness h;
    FemaleMakeObj* make = nullptr;
    FemaleController* look = nullptr;
    game::SoundManagerObj* sound = nullptr;
};

// SetUp stored level 1, so reading 2 shows that entering the scene raised it.
TEST_F(Makeup, EnteringRaisesTheLevelToTwoAndStartsTheStarsAtZero) {
    EXPECT_EQ(levels::Get(levels::kFemale), 2);
    EXPECT_EQ(GameManager::Instance().StarCalculated, 0);
    // The dummies keep their scene look when nothing was chosen before.
    EXPECT_FALSE(make->DumLips->sprite);
    EXPECT_FALSE(make->DumBlushOne->sprite);
    // Unlike lips and blush, the shade dummy already has a sprite in the scene. The lips task
    // below relies on the opposite for DumLips: its sprite stays empty until the last piece is
    // wiped.
    EXPECT_TRUE(make->DumShade->sprite);
}

// Follows one task from choice to end: Lips_Click shows the lipstick, each first touch of a lips
// piece raises counter, and the last one plays a completion, resets counter and gives the dummy
// the chosen look.
TEST_F(Makeup, ALipsTaskCountsEachPieceOnceAndEndsExactlyAtTheLast) {
    look->Lips_Click(2);
    h.Frames(1);  // the tool starts and counts its pieces
    GameObject* lipstick = make->Lipstick.Get();
    ASSERT_TRUE(lipstick->activeSelf());
    EXPECT_NE(lipstick->GetComponent<game::MakeUpDrag>(), nullptr);
    // Taken from the scene so that the counts below hold for whatever number of pieces it has; the
    // test itself needs at least four, because it touches index 3 at the end.
    const int total = int(make->LipsMask.size());
    EXPECT_EQ(ActiveCount(make->LipsMask), total);
    for (const Ref<GameObject>& g : make->AllGrids) EXPECT_FALSE(g->activeSelf());

    Touch(lipstick, make->LipsMask[0]);
    Touch(lipstick, make->LipsMask[0]);  // already wiped: not counted again
    EXPECT_EQ(make->counter, 1);
    // A piece of another area is not the lipstick's.
    make->BlushOn_Work();
    // The blush area is opened first, so its piece is active and the lipstick's refusal comes from
    // the area, not from a hidden piece.
    Touch(lipstick, make->BlushOnMask[0]);
    EXPECT_EQ(make->BlushOncounter, 0);
    EXPECT_TRUE(make->BlushOnMask[0]->activeSelf());

    // Wipes all but the last piece. With 6 pieces, index 0 is already counted, indexes 1 to 4
    // bring counter to 5, and back() is left as the sixth.
    for (int i = 1; i < total - 1; ++i) Touch(lipstick, make->LipsMask[size_t(i)]);
    EXPECT_EQ(make->counter, total - 1);
    EXPECT_FALSE(make->DumLips->sprite);  // the old look until the last piece
    const Sounds last = Completions([&] { Touch(lipstick, make->LipsMask.back()); });
    EXPECT_EQ(last.completions, 1);
    EXPECT_EQ(make->counter, 0);
    EXPECT_EQ(make->DumLips->sprite.texture, look->Lips[2].Get().texture);
    // Done: dragging on changes nothing.
    EXPECT_EQ(Completions([&] { Touch(lipstick, make->LipsMask[3]); }).completions, 0);
    // A touch after the end must not begin a new count, which would leave 1 here.
    EXPECT_EQ(make->counter, 0);
}

// Two wiped pieces followed by another shade must leave no trace: the count returns to 0, the
// wiped pieces are active again, and the brush takes the sprite at the new index, 4.
TEST_F(Makeup, ANewChoiceMidTaskStartsItOver) {
    look->EyeShade_Click(1);
    h.Frames(1);
    GameObject* brush = make->EyeShade.Get();
    Touch(brush, make->ShadeMask[0]);
    Touch(brush, make->ShadeMask[1]);
    EXPECT_EQ(make->shadescounter, 2);
    look->EyeShade_Click(4);
    EXPECT_EQ(make->shadescounter, 0);
    EXPECT_EQ(ActiveCount(make->ShadeMask), int(make->ShadeMask.size()));
    EXPECT_EQ(brush->GetComponent<present::SpriteRenderer>()->sprite.texture, make->EyeShade_Sp[4].Get().texture);
}

// Closed eyes are a visible closeEye renderer without an EyeBlinkBoy; open eyes are the hidden
// renderer with exactly one.
TEST_F(Makeup, CategoryTwoClosesTheEyesAndTheOthersOpenThemWithOneBlink) {
    GameObject* eyes = make->closeEye.Get();
    ASSERT_NE(eyes, nullptr);
    look->EyeShade_Click(1);
    h.Frames(1);
    Touch(make->EyeShade.Get(), make->ShadeMask[0]);
    make->MainGrid_Click(2);
    h.Frames(1);
    EXPECT_TRUE(make->EyeShadeWork->activeSelf());
    EXPECT_TRUE(eyes->GetComponent<present::SpriteRenderer>()->enabled());
    EXPECT_EQ(eyes->GetComponent<game::EyeBlinkBoy>(), nullptr);
    EXPECT_EQ(make->shadescounter, 0);  // the half-done shade starts over
    EXPECT_EQ(ActiveCount(make->ShadeMask), int(make->ShadeMask.size()));
    // The closed-eye sprite is picked by the shade chosen earlier, so EyeShade_Click(1) leads to
    // CloseEyeSps[1].
    EXPECT_EQ(make->DumShade->sprite.texture, look->CloseEyeSps[1].Get().texture);

    // Two open-eye categories are pressed in a row without a frame between them, so a blink added
    // on each press would show up as two components below.
    make->MainGrid_Click(0);
    make->MainGrid_Click(1);
    h.Frames(1);
    EXPECT_FALSE(make->EyeShadeWork->activeSelf());
    EXPECT_FALSE(eyes->GetComponent<present::SpriteRenderer>()->enabled());
    EXPECT_EQ(eyes->GetComponents<game::EyeBlinkBoy>().size(), 1u);
}

// The presses alternate between categories 1 and 0. Of the six, the third and the sixth play a
// completion, which makes 2.
TEST_F(Makeup, EveryThirdCategoryPressPlaysACompletion) {
    int completions = 0;
    for (int press = 1; press <= 6; ++press) completions += Completions([&] { make->MainGrid_Click(press % 2); }).completions;
    EXPECT_EQ(completions, 2);
}

// Scale 0 means a button is not in yet and 1 that it has fully arrived. The small additions to the
// waits carry the clock just past the end of each move.
TEST_F(Makeup, PageTwoOpensTheAdPlacementAndNextComesFiveSecondsLater) {
    h.Seconds(FemaleMakeObj::kNextDelay + 0.3f);  // the arrow to page two is in
    EXPECT_FLOAT_EQ(make->NextObj1->transform().localScale().x, 1);
    make->NextObj1_Click();
    EXPECT_TRUE(make->AdsPreStatic->activeSelf());
    h.Seconds(FemaleMakeObj::kPageTime + 0.05f);
    EXPECT_FLOAT_EQ(make->_Container->anchoredPosition.x, FemaleMakeObj::kPageTwoX);
    // Brackets the delay from both sides: a second short of it the button is still at scale 0, and
    // one second later it must stand at full size.
    h.Seconds(FemaleMakeObj::kNextDelay - 1);
    EXPECT_FLOAT_EQ(make->NextBtn->transform().localScale().x, 0);
    h.Seconds(1);
    EXPECT_FLOAT_EQ(make->NextBtn->transform().localScale().x, 1);
    make->NextObj2_Click();
    h.Seconds(FemaleMakeObj::kPageTime + 0.05f);
    EXPECT_FLOAT_EQ(make->_Container->anchoredPosition.x, FemaleMakeObj::kPageOneX);
}

// The final panel pops one gold star per choice made, at most three.
TEST_F(Makeup, TheFinalPanelPopsTheStarsTheChoicesEarned) {
    // Lips and lashes are two different choices, so StarCalculated is 2, and the panel must leave
    // its third star at scale 0.
    look->Lips_Click(1);
    look->EyeLash_Click(2);
    ASSERT_EQ(GameManager::Instance().StarCalculated, 2);
    h.Seconds(FemaleMakeObj::kNextDelay + 0.3f);
    make->NextObj1_Click();
    // Waits for the page move and then the button's delay, since Next has to be in before it can
    // be tapped.
    h.Seconds(FemaleMakeObj::kPageTime + FemaleMakeObj::kNextDelay + 0.1f);
    ASSERT_TRUE(testing_support::Tap(h, "Next"));
    GameObject* panel = GameObject::Find("FinalPanel");
    ASSERT_TRUE(panel);
    h.Seconds(0.5f);
    const auto& stars = panel->GetComponent<game::StarPanel>()->AllStars;
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_FLOAT_EQ(stars[0]->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(stars[1]->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(stars[2]->transform().localScale().x, 0);
}

// Wipes half of the lips pieces, then checks at the centre of every piece that exactly one of the
// two looks is visible there.
TEST_F(Makeup, UnderThePiecesLeftTheOldLookShowsAndTheNewOneElsewhere) {
    look->Lips_Click(5);
    h.Frames(1);
    for (size_t i = 0; i < make->LipsMask.size() / 2; ++i) Touch(make->Lipstick.Get(), make->LipsMask[i]);
    h.Frames(1);
    auto* lips = GameObject::Find("LipsSp")->GetComponent<present::SpriteRenderer>();
    // Both renderers must have their areas set, because they are dereferenced below.
    ASSERT_TRUE(make->DumLips->visibleAreas && lips->visibleAreas);
    // The dummy only inside the pieces left, the girl's lips nowhere inside them.
    const auto& old = *make->DumLips->visibleAreas;
    // Written as a difference because the halving rounds down: with 7 pieces, 3 are wiped and 4
    // are left.
    EXPECT_EQ(old.size(), make->LipsMask.size() - make->LipsMask.size() / 2);
    for (const Ref<GameObject>& piece : make->LipsMask) {
        const engine::Rect box = piece->GetComponent<present::BoxCollider2D>()->worldBounds();
        const engine::Vector2 c = box.center();
        auto inside = [&](const std::vector<engine::Rect>& areas) {
            return std::any_of(areas.begin(), areas.end(), [&](const engine::Rect& r) { return r.Contains(c); });
        };
        // An active piece still covers its spot, so its centre lies in the dummy's areas and
        // outside the girl's; for a wiped piece it is the other way round.
        EXPECT_EQ(inside(old), piece->activeSelf());
        EXPECT_EQ(inside(*lips->visibleAreas), !piece->activeSelf());
    }
}

// Covers both ways a hop can be cut short: a new press, which keeps the tool where it was caught,
// and hiding the tool, which puts it at its rest position.
TEST_F(Makeup, APressDuringTheHopHomeStopsItAndAHiddenToolLandsAtOnce) {
    look->Lips_Click(0);
    h.Frames(1);
    GameObject* tool = make->Lipstick.Get();
    auto* drag = tool->GetComponent<game::MakeUpDrag>();
    const engine::Vector3 rest = drag->Pos;
    drag->OnMouseDown();
    tool->transform().SetLocalPosition(rest + engine::Vector3{-200, 50, 0});
    drag->OnMouseUp();
    h.Seconds(game::MakeUpDrag::kJumpTime / 2);
    ASSERT_TRUE(drag->goingHome());
    const engine::Vector3 caught = tool->transform().localPosition();
    drag->OnMouseDown();
    // Half the hop was left when the tool was caught, so a whole kJumpTime would have brought it
    // home if the hop were still running.
    h.Seconds(game::MakeUpDrag::kJumpTime);
    EXPECT_EQ(tool->transform().localPosition(), caught);
    EXPECT_EQ(tool->GetComponent<present::SpriteRenderer>()->sortingOrder, game::MakeUpDrag::kGrabOrder);
    drag->OnMouseUp();
    h.Seconds(game::MakeUpDrag::kJumpTime / 2);
    make->MainGrid_Click(1);  // hides the tools
    tool->SetActive(true);
    // Only half of the second hop had passed when the tool was hidden, so finding it at rest, with
    // its own sorting order back, shows that hiding completed the landing.
    EXPECT_EQ(tool->transform().localPosition(), rest);
    EXPECT_EQ(tool->GetComponent<present::SpriteRenderer>()->sortingOrder, drag->Sort);
}

// Tries the numbers just outside the valid range, -1 and size(). Refused presses must not raise
// SoundCount, or they would shift the every-third completion.
TEST_F(Makeup, BadCategoryAndColourNumbersAreLoggedAndIgnored) {
    // Old log lines are dropped first, so the messages found below come from this test.
    engine::Log::ClearHistory();
    make->MainGrid_Click(-1);
    make->MainGrid_Click(int(make->AllGrids.size()));
    EXPECT_EQ(make->SoundCount, 0);
    EXPECT_TRUE(engine::Log::Contains("Look: no makeup category number -1"));
    // Sets the stored choice directly, bypassing Lips_Click, so that LipsTick_Work itself meets
    // the bad index; it must leave the lipstick hidden.
    GameManager::Instance().LipsSp = 99;
    make->LipsTick_Work();
    EXPECT_FALSE(make->Lipstick->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("Look: no lipstick number 99"));
}

}  // namespace
