// The spa controller in the game's spa scenes: what the scene starts with, which
// button reacts, the page slide after every third stage, and the steamer that ends
// the activity and raises the hub level.
#include "spa/spa_obj.h"

#include <cmath>

#include "core/level_keys.h"
#include "platform/engine/tween.h"
#include "spa/spa_drag.h"
#include "platform/present/camera.h"
#include "platform/present/sprite_renderer.h"
#include "scenes/kit/ui_kit.h"
#include "spa/drag_hint.h"
#include "spa/tool_jump.h"
#include "tests/spa/spa_fixture.h"

using namespace game;

namespace {

using engine::GameObject;
using spa_test::SpaScene;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SpaStages : public SpaScene {};

// Runs six loads, each figure for both the girl and the boy, in one test, so it also covers
// loading one spa scene after another.
TEST_F(SpaStages, StartsWithTheChosenFigureOnePlateThreeStarsAndOnlyTheFirstButton) {
    for (bool male : {false, true})
        for (int chosen : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << (male ? "boy " : "girl ") << chosen);
            // The manager outlives the scene. Without this reset, the 3 left by the pass before
            // would hide a load that gave no stars.
            GameManager::Instance().StarCalculated = 0;
            CharSelectionObj::record.SelectedChar = chosen;
            Load(male);
            SpaObj* spa = Spa();
            ASSERT_NE(spa, nullptr);
            EXPECT_EQ(GameManager::Instance().StarCalculated, 3);
            for (size_t i = 0; i < spa->AllChrctrs.size(); ++i)
                EXPECT_EQ(spa->AllChrctrs[i]->activeSelf(), int(i) == chosen) << i;
            // Which plate shows depends on FruitsNum, so the check follows that value and does not
            // fix an index.
            ASSERT_EQ(spa->FruitsPlate.size(), 2u);
            for (size_t i = 0; i < spa->FruitsPlate.size(); ++i)
                EXPECT_EQ(spa->FruitsPlate[i]->activeSelf(), int(i) == spa->FruitsNum) << i;
            ASSERT_EQ(spa->AllButtons.size(), 7u);
            for (size_t i = 0; i < spa->AllButtons.size(); ++i) {
                EXPECT_EQ(spa->AllButtons[i]->interactable, i == 0) << i;
                // The bobbing component marks the current stage's button, so it has to sit on the
                // one button that is interactable.
                EXPECT_EQ(spa->AllButtons[i]->GetComponent<ToolJump>() != nullptr, i == 0) << i;
            }
            // Next stays at zero size until the steamer has finished.
            EXPECT_EQ(spa->NextBtn->transform().localScale(), engine::Vector3(0, 0, 0));
        }
}

TEST_F(SpaStages, OnlyTheCurrentButtonReacts) {
    Load(false);
    SpaObj* spa = Spa();
    for (const char* other : {"Btn1", "Btn2", "Btn3", "Btn4", "Fruits", "Steamer"}) {
        // The later pages lie outside the strip's window: press them through the button.
        if (auto* b = ButtonOf(other); b->GetComponent<present::RectTransform>()->screenRect().x < 1280) Tap(other);
    }
    // Waits long enough for a wrongly opened tool to appear before looking for one.
    h.Seconds(0.5f);
    EXPECT_EQ(spa->BtnCount, 0);
    for (auto& tool : spa->AllObjs) EXPECT_FALSE(tool->activeSelf()) << tool->name();
    EXPECT_FALSE(spa->BarObj->activeSelf());

    Tap("Btn0");
    GameObject* soap = spa->SoapObj.Get();
    EXPECT_TRUE(soap->activeSelf());
    // The button goes dead with the tap itself, before the scale-in is over, so a second quick tap
    // cannot open the tool again.
    EXPECT_FALSE(ButtonOf("Btn0")->interactable);
    h.Seconds(0.25f);
    EXPECT_NEAR(soap->transform().localScale().x, SpaObj::kToolScale, SpaDrag::kPulse);  // scaled in, pulsing
    EXPECT_NE(soap->GetComponent<SpaDrag>(), nullptr);
    EXPECT_EQ(ButtonOf("Btn0")->GetComponent<ToolJump>(), nullptr);
}

// Drives the stages through ContainMove alone, without using any tool. Stages 3 and 6 slide the
// strip; stages 1, 2, 4 and 5 wake the next button at once. Stage 6 wakes index 6, the last of the
// seven.
TEST_F(SpaStages, TheStripSlidesAPageAfterEveryThirdStageBeforeTheNextButtonWakes) {
    Load(false);
    SpaObj* spa = Spa();
    for (int stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        const float before = spa->Container_->anchoredPosition.x;
        spa->ContainMove();
        h.Frames(1);
        present::Button* next = spa->AllButtons[size_t(stage)].Get();
        const bool slides = stage % 3 == 0;
        EXPECT_EQ(next->interactable, !slides);
        if (slides) {
            // Looks shortly before the slide ends, when the strip has moved but the button must
            // still be asleep. The 0.1 s below carries it past the end.
            h.Seconds(SpaObj::kSlideTime - 0.05f);
            EXPECT_FALSE(next->interactable);
            EXPECT_LT(spa->Container_->anchoredPosition.x, before);
            h.Seconds(0.1f);
        }
        EXPECT_TRUE(next->interactable);
        EXPECT_NE(next->GetComponent<ToolJump>(), nullptr);
        // The start is read anew for each stage, so the expected shift is one page or nothing,
        // never a running total.
        EXPECT_FLOAT_EQ(spa->Container_->anchoredPosition.x, before - (slides ? SpaObj::kPageWidth : 0));
        EXPECT_EQ(spa->BtnCount, stage);
    }
}

TEST_F(SpaStages, TheFruitStageFillsTheBarInFourSecondsThenClearsTheDarkCircles) {
    Load(false);
    SpaObj* spa = Spa();
    // Five moves make Fruits, at index 5, the current button. The third one starts a page slide,
    // and the wait after the loop brings the button on screen for the tap.
    for (int i = 0; i < 5; ++i) spa->ContainMove();
    h.Seconds(0.5f);
    Tap("Fruits");
    EXPECT_TRUE(spa->BarObj->activeSelf());
    EXPECT_TRUE(spa->FruitsFace[size_t(spa->FruitsNum)]->activeSelf());
    h.Seconds(2);
    // Two of four seconds is half the bar; the tolerance of 0.03 equals 0.12 s of filling.
    EXPECT_NEAR(spa->Fill(), 0.5f, 0.03f);
    EXPECT_TRUE(spa->DarkCircles->activeSelf());
    h.Seconds(2.1f);
    EXPECT_FALSE(spa->DarkCircles->activeSelf());
    EXPECT_FALSE(spa->FruitsFace[size_t(spa->FruitsNum)]->activeSelf());
    // The stage moves on by itself when the bar is full, from 5 to 6.
    EXPECT_EQ(spa->BtnCount, 6);
}

TEST_F(SpaStages, TheSteamerEndsTheActivityAndRaisesTheLevelOnlyWhenLower) {
    struct Case {
        bool male;
        int before;
        int after;
    };
    // A finished spa is worth level 1: 0 rises to 1, while 2 and 3 must not drop back to it.
    const Case cases[] = {
        {false, 0, 1}, {false, 2, 2}, {false, 3, 3}, {true, 0, 1}, {true, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.male ? "boy" : "girl") << " at level " << c.before);
        const char* key = c.male ? levels::kMale : levels::kFemale;
        store::Prefs::SetInt(key, c.before);
        // The checks below look for "Done" in the log, so a line left by the case before would
        // break the first and satisfy the second.
        engine::Log::ClearHistory();
        Load(c.male);
        SpaObj* spa = Spa();
        // Two rounds of three moves lead to the steamer at index 6. Waiting after each round lets
        // one slide finish before the next begins.
        for (int page = 0; page < 2; ++page) {
            for (int i = 0; i < 3; ++i) spa->ContainMove();
            h.Seconds(0.4f);  // the page slide
        }
        Tap("Steamer");
        // The checks sit 0.1 s before and 0.1 s after the end of the steam, so neither the log
        // line nor the level may come early.
        h.Seconds(SpaObj::kSteamTime - 0.1f);
        EXPECT_FALSE(engine::Log::Contains("Done"));
        EXPECT_EQ(levels::Get(key), c.before);
        h.Seconds(0.2f);
        EXPECT_TRUE(engine::Log::Contains("Done"));
        EXPECT_EQ(levels::Get(key), c.after);
        h.Seconds(SpaObj::kNextScaleTime);
        EXPECT_FLOAT_EQ(spa->NextBtn->transform().localScale().x, 1);
        for (engine::Transform* drop : spa->WaterDrops->transform().children())
            EXPECT_LE(SpriteAlpha(&drop->gameObject()), 0.001f);
        // Every button, the steamer included, shows the finished tick.
        for (const char* button : {"Btn0", "Btn1", "Btn2", "Btn3", "Btn4", "Fruits", "Steamer"}) {
            GameObject* tick = nullptr;
            // Searches by name because the last two buttons are not named after their index. A
            // missing button leaves tick null, which the assertion below reports.
            for (auto& b : spa->AllButtons)
                if (b->name() == button) tick = scenes::kit::FindDeep(&b->gameObject(), "Tick");
            ASSERT_NE(tick, nullptr) << button;
            EXPECT_TRUE(tick->activeInHierarchy()) << button;
        }
    }
}

// A tool pressed and let go within one frame (a very quick tap): the eyes close for
// the press and open again with the release, as after a longer hold.
TEST_F(SpaStages, AToolTappedWithinOneFrameLeavesTheEyesOpen) {
    Load(false);
    SpaObj* spa = Spa();
    Tap("Btn0");
    h.Seconds(0.4f);
    GameObject* soap = spa->SoapObj.Get();
    ASSERT_NE(soap, nullptr);
    // The eyes are shut while this renderer is enabled.
    auto* closed = engine::GameObject::Find("CloseEye")->GetComponent<present::SpriteRenderer>();
    const engine::Vector2 at = present::Camera::main()->WorldToScreenPoint(soap->transform().position().xy());
    // Both events go in before any frame is stepped, so the press and the release reach the game
    // together.
    present::Input::PointerDown(at);
    present::Input::PointerUp(at);
    h.Frames(3);
    // Open from the release on, until the new blinker's first blink (0.7 s at the soonest).
    for (int f = 0; f < 30; ++f) {
        // With the 3 frames above, the loop ends 33 frames after the tap, about 0.55 s at 60
        // frames a second and so short of the first blink.
        h.Frames(1);
        ASSERT_FALSE(closed->enabled()) << "closed " << f + 4 << " frames after the tap";
    }
}

}  // namespace

namespace {

class SpaDragHint : public SpaScene {};

// A tool left untouched brings the hand gliding from it to the face, once per idle
// spell; a press on the screen starts the wait over; no hand while no tool is open.
TEST_F(SpaDragHint, AnUntouchedToolBringsTheHandFromTheToolToTheFace) {
    Load(false);
    SpaObj* spa = Spa();
    auto* hint = Find("SpaController")->GetComponent<game::DragHint>();
    ASSERT_TRUE(hint && hint->Hand);
    GameObject* hand = hint->Hand.Get();
    // Longer than a full idle spell, so the hand would have shown if an open tool were not
    // required.
    h.Seconds(game::DragHint::kIdle + 1);
    EXPECT_FALSE(hand->activeSelf()) << "no tool is open yet";

    Tap("Btn0");
    h.Seconds(SpaObj::kGrabDelay + 0.1f);
    // Counted from the end of the grab delay, 0.1 s plus this wait stops 0.2 s short of the idle
    // time. The next step passes that point and goes about half a glide further.
    h.Seconds(game::DragHint::kIdle - 0.3f);
    EXPECT_FALSE(hand->activeSelf());
    h.Seconds(0.4f + game::DragHint::kGlide / 2);
    ASSERT_TRUE(hand->activeSelf());
    const float tool = spa->SoapObj->transform().position().x;
    const float face = spa->FaceCol->transform().position().x;
    const float x = hand->transform().position().x;
    // Checks only that the hand has left the tool and is nearer the face than the tool is, so the
    // glide's easing can change without breaking the test.
    EXPECT_GT(std::abs(x - tool), 0.05f);
    EXPECT_LT(std::abs(x - face), std::abs(tool - face));
    h.Seconds(game::DragHint::kGlide);
    EXPECT_FALSE(hand->activeSelf()) << "the glide is over";
    h.Seconds(game::DragHint::kIdle);
    EXPECT_TRUE(hand->activeSelf()) << "again after the next idle spell";

    // A press in the screen's corner shows that it need not hit the tool to count.
    present::Input::PointerDown({5, 5});
    h.Frames(1);
    EXPECT_FALSE(hand->activeSelf()) << "a press hides it";
    present::Input::PointerUp({5, 5});
    h.Seconds(game::DragHint::kIdle - 0.5f);
    EXPECT_FALSE(hand->activeSelf()) << "and the wait starts over";
}

}  // namespace
