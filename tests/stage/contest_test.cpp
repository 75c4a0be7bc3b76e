// The stage scene driven on the fixed clock: decoration picks, the contest timeline
// for a few move lengths, skip and the time scale, the moves grid with reset, and a
// start without a chosen character.
#include <string>

#include "core/char_selection_obj.h"
#include "platform/engine/time.h"
#include "platform/present/ui/text.h"
#include "stage/stage_decor_obj.h"
#include "tests/core/flow_fixture.h"

namespace {

using engine::GameObject;
using game::StageDecorObj;

// Plays the stage scene frame by frame and checks what StageDecorObj shows at given moments. Enter
// loads the scene and takes the live stage object, MovesLast shortens or stretches that object's
// moves, StartContest presses Next and zeroes the clock, and At runs frames up to a time on that
// clock. The order matters: MovesLast writes to the loaded stage, so it must follow each Enter,
// and At measures from the last StartContest. Checks then read the stage's public fields, the log
// and the engine's time scale.
class Contest : public flow_test::FlowFixture {
protected:
    // With `chosen` false the selection record is left as it stands, so a test wanting no
    // character must have it reset first. A failed assertion here leaves only this helper, not the
    // calling test.
    void Enter(bool chosen = true, bool male = false) {
        if (chosen) {
            auto& r = game::CharSelectionObj::record;
            r.Male_Bool = male;
            r.Female_Bool = !male;
            r.SelectedChar = 1;
            r.SelectedName = "Ava";
        }
        h.Load("6.StageDecor");
        h.Frames(1);
        stage = StageDecorObj::instance.Get();
        ASSERT_NE(stage, nullptr);
    }
    // Every move lasts `seconds`.
    void MovesLast(float seconds) {
        for (float& t : stage->AnimTimes) t = seconds;
    }
    void At(float seconds) {  // seconds after the contest started
        // Rounds to the nearest frame at 60 per second, so float error can't drop one: 1.7 s is
        // frame 102, and coming from 1.6 s (frame 96) runs 6 frames. Times must not go backwards
        // within a contest.
        const int until = int(seconds * 60 + 0.5f);
        h.Frames(until - frame_);
        frame_ = until;
    }
    void StartContest() {
        stage->NextBtn_Click();
        frame_ = 0;
    }
    std::string Name() const { return stage->NameText->text; }
    // An empty reference counts as not shown, so a false result alone doesn't prove that the
    // object exists.
    bool Shown(const engine::Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }

    // Borrowed from the loaded scene; each Enter replaces it, and it shouldn't be used once
    // another scene is loaded.
    StageDecorObj* stage = nullptr;
    int frame_ = 0;
};

TEST_F(Contest, DecorationPicksSoundEveryThirdTimeAndShowTheirPicture) {
    Enter();
    stage->Floor_Click(2);
    EXPECT_EQ(stage->SoundCount, 1);
    stage->Audience_Click(3);
    EXPECT_EQ(stage->SoundCount, 2);
    stage->TopLights_Click(1);
    EXPECT_EQ(stage->SoundCount, 0) << "the third pick played the completion effect";
    EXPECT_EQ(stage->Floors->sprite.texture, stage->Floors_Sp[2].texture);
    EXPECT_EQ(stage->Audience->sprite.texture, stage->Audience_Sp[3].texture);
    EXPECT_EQ(stage->TopLights->sprite.texture, stage->TopLights_Sp[1].texture);
    EXPECT_GE(stage->AnimBtns_sp.size(), 6u);
    EXPECT_EQ(stage->Board->transform().localScale().x, 0) << "the board starts collapsed";
    EXPECT_TRUE(stage->Thinks[0]->gameObject().activeInHierarchy()) << "the bubbles start visible";
    h.Seconds(5.3f);
    EXPECT_FLOAT_EQ(stage->NextBtn->transform().localScale().x, 1) << "Next grows in after 5 s";
    EXPECT_FLOAT_EQ(stage->MainGrid->GetComponent<present::RectTransform>()->anchoredPosition.x, 0) << "the menu slid in";
}

TEST_F(Contest, FirstTurnTimelineForSeveralMoveLengths) {
    for (float d : {0.5f, 1.f, 2.5f}) {
        Enter();
        MovesLast(d);
        StartContest();
        EXPECT_TRUE(Shown(stage->FadePanel));
        EXPECT_EQ(stage->NoteText->text, StageDecorObj::kFirstMessage);
        // The opponent's moves are already drawn when Next is pressed. The same list later holds
        // the player's own picks.
        EXPECT_EQ(stage->CompAnim_Sequence.size(), 3u);
        At(1.6f);
        EXPECT_FALSE(Shown(stage->OppoSkip)) << d;
        At(1.7f);
        EXPECT_TRUE(Shown(stage->OppoSkip)) << d;
        EXPECT_EQ(Name(), "Tessa Quin");
        At(1.85f);
        EXPECT_TRUE(Shown(stage->FadePanel)) << "the message lasts to 1.9 s";
        At(1.95f);
        EXPECT_FALSE(Shown(stage->FadePanel));
        At(2.1f);
        EXPECT_FALSE(Shown(engine::Ref<GameObject>(&stage->Thinks[0]->transform().GetChild(0)->gameObject())));
        At(2.2f);
        EXPECT_TRUE(Shown(engine::Ref<GameObject>(&stage->Thinks[0]->transform().GetChild(0)->gameObject())))
            << "the first move starts at 2.15 s";
        // Three moves from 2.15 s plus a 0.2 s pause: for d = 0.5 the choice opens at 3.85 s, for
        // d = 2.5 at 9.85 s. The checks sit three frames either side.
        const float choice = 2.35f + 3 * d;
        At(choice - 0.05f);
        EXPECT_FALSE(Shown(stage->GridAnim)) << d;
        At(choice + 0.05f);
        EXPECT_TRUE(Shown(stage->GridAnim)) << d;
        EXPECT_FALSE(Shown(stage->OppoSkip));
        EXPECT_FALSE(Shown(stage->CompChar1));
        EXPECT_TRUE(Shown(stage->All_FemaleChar[1])) << "the chosen girl steps up";
        EXPECT_EQ(stage->NoteText->text, StageDecorObj::kYourTurn);
        At(choice + 0.45f);
        EXPECT_EQ(Name(), "Tessa Quin");
        At(choice + 0.55f);
        EXPECT_EQ(Name(), "Ava");
    }
}

TEST_F(Contest, SkipRunsTheRestOfTheOpponentsTurnFourTimesFaster) {
    Enter();
    MovesLast(4);
    StartContest();
    At(3);
    stage->OppoSkip_Click();
    stage->OppoSkip_Click();
    EXPECT_EQ(engine::Time::timeScale, 4) << "pressed twice, still 4";
    // 2.15 + 12 + 0.2 - 3 = 11.35 s of the turn left, a quarter of it in game frames.
    const float end = 3 + 11.35f / 4;
    At(end - 0.1f);
    EXPECT_FALSE(Shown(stage->GridAnim));
    EXPECT_EQ(engine::Time::timeScale, 4);
    At(end + 0.1f);
    EXPECT_TRUE(Shown(stage->GridAnim));
    EXPECT_EQ(engine::Time::timeScale, 1) << "the turn's end sets the scale back";
    EXPECT_FALSE(stage->skipping());
}

TEST_F(Contest, LeavingTheStageMidSkipLeavesTheGameAtScaleOne) {
    Enter();
    StartContest();
    At(2.5f);
    stage->OppoSkip_Click();
    h.Frames(2);
    // Proves the skip is still running; otherwise the final check for scale 1 would pass without
    // testing anything.
    ASSERT_EQ(engine::Time::timeScale, 4);
    Tap("HomeBtn");
    EXPECT_EQ(Scene(), "0.Mainmenu");
    EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(Contest, PicksFillTheBubblesInOrderAndResetStartsAgain) {
    Enter();
    MovesLast(0.5f);
    StartContest();
    // With half-second moves the grid opens at 2.35 + 1.5 = 3.85 s, so it is open by now.
    At(4.5f);
    ASSERT_TRUE(Shown(stage->GridAnim));
    // Move 4 is picked twice because repeats are allowed and each takes its own bubble.
    for (int move : {4, 4, 1}) stage->AnimBtnsClick(move);
    stage->AnimBtnsClick(2);  // a fourth pick changes nothing
    EXPECT_EQ(stage->AnimNmbr, 3);
    EXPECT_EQ(stage->CompAnim_Sequence, (std::vector<int>{4, 4, 1}));
    const int icons[] = {4, 4, 1};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(stage->Thinks[size_t(k)]->sprite.texture, stage->AnimBtns_sp[size_t(icons[k])].texture);
    EXPECT_TRUE(Shown(stage->GoBtn));
    stage->BtnEnable();
    EXPECT_TRUE(engine::Log::Contains("Bas"));
    EXPECT_FALSE(Shown(stage->GridAnim));

    stage->ResetBtn_Click();
    EXPECT_EQ(stage->AnimNmbr, 0);
    EXPECT_TRUE(stage->CompAnim_Sequence.empty());
    EXPECT_FALSE(Shown(stage->GoBtn));
    EXPECT_TRUE(Shown(stage->ResetBtn)) << "reset stays";
    EXPECT_TRUE(Shown(stage->GridAnim)) << "the grid opens again after a third pick";
    // Reads each bubble's own flag, so a hidden parent can't make this pass.
    for (auto& b : stage->Thinks) EXPECT_FALSE(b->gameObject().activeSelf());
    stage->AnimBtnsClick(3);
    EXPECT_TRUE(stage->Thinks[0]->gameObject().activeSelf());
    EXPECT_EQ(stage->Thinks[0]->sprite.texture, stage->AnimBtns_sp[3].texture);
    EXPECT_FALSE(stage->Thinks[1]->gameObject().activeSelf());
}

TEST_F(Contest, TheWholeContestEndsWithTheResultsButton) {
    for (bool chosen : {true, false}) {
        Enter(chosen);
        MovesLast(0.5f);
        StartContest();
        At(4.5f);
        for (int move : {0, 1, 2}) stage->AnimBtnsClick(move);
        stage->GoBtn_Click();
        // The clock isn't restarted by Go, so later times are offsets from 4.5 s.
        const float go = 4.5f;
        At(go + 1.6f);
        EXPECT_FALSE(Shown(stage->CompChar2));
        // The player's three moves: 1.65 + 1.5 + 0.2 s.
        At(go + 3.4f);
        EXPECT_TRUE(Shown(stage->CompChar2));
        EXPECT_EQ(Name(), "Rollo");
        EXPECT_TRUE(stage->Thinks[2]->gameObject().activeSelf()) << "the bubbles stay for Rollo's moves";
        EXPECT_TRUE(engine::Log::Contains("Third Opponent is ready to play.."));
        // Rollo's turn begins 3.35 s after Go; his first move comes 2.15 s later, and three moves
        // with the pause take 1.7 s. With the last 0.63 s the check falls at 12.33 s.
        At(go + 3.35f + 2.15f + 1.7f + 0.28f + 0.35f);
        EXPECT_TRUE(engine::Log::Contains("COmpleted"));
        EXPECT_FLOAT_EQ(stage->NextBtn2->transform().localScale().x, 1) << chosen;
        EXPECT_EQ(bool(stage->CharToWork), chosen) << "without a chosen character nobody dances";
        stage->Next2Click();
        EXPECT_TRUE(Shown(stage->AwardPanel));
        // Without this, the second pass could find the first pass's log lines and pass wrongly.
        engine::Log::ClearHistory();
        // Enter(false) doesn't clear the record, so this is what leaves the second pass without a
        // character.
        game::CharSelectionObj::ResetForTests();
    }
}

}  // namespace
