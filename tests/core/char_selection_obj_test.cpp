// Character selection: the choice record that outlives the scene, and the name entry
// (first visit of a run, typing into the field, confirm and cancel).
#include "core/char_selection_obj.h"

#include "platform/present/ui/input_field.h"
#include "tests/core/flow_fixture.h"

using namespace game;

namespace {

using flow_test::FlowFixture;

// Plays the name entry and the character buttons through taps and typed text, then compares what
// the scene shows with the two places that keep the choice: GameManager and the static
// CharSelectionObj::record. Both start at their defaults, and Visit has to run before a test
// touches a control. Going to the menu and back shows whether the entry opens again, which depends
// on a name having been set and not on its text.
class CharSelection : public FlowFixture {
protected:
    void Visit() {
        h.Load("1.CharacterSelection");
        h.Frames(2);
    }
    void LeaveAndComeBack() {
        h.Load("0.Mainmenu");
        h.Frames(2);
        Visit();
    }
};

TEST_F(CharSelection, FirstVisitOpensTheNameEntryReadyForTyping) {
    Visit();
    ASSERT_TRUE(Active("NameCanvas"));
    auto* field = Get<present::InputField>("Name");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isFocused());
    Type("Mia");
    EXPECT_EQ(field->text(), "Mia");
    Tap("Tick");
    EXPECT_FALSE(Active("NameCanvas"));
    EXPECT_EQ(GameManager::Instance().CharName, "Mia");
    EXPECT_EQ(CharSelectionObj::record.SelectedName, "Mia");

    LeaveAndComeBack();
    EXPECT_FALSE(Active("NameCanvas")) << "a confirmed name keeps the entry closed";
}

TEST_F(CharSelection, TheNameHasALengthLimit) {
    Visit();
    Type("Alexandrina Rose");
    // The limit is 12 characters and the space counts: "Alexandrina" is 11, the space is the
    // twelfth, and "Rose" is dropped.
    EXPECT_EQ(Get<present::InputField>("Name")->text(), "Alexandrina ");
}

TEST_F(CharSelection, CancelLeavesTheNameUnsetSoTheEntryOpensAgain) {
    Visit();
    Type("Zed");
    Tap("Cross");
    EXPECT_FALSE(Active("NameCanvas"));
    // No value at all, which differs from an empty string: this is what makes the next visit open
    // the entry again.
    EXPECT_FALSE(GameManager::Instance().CharName.has_value());
    EXPECT_FALSE(CharSelectionObj::record.SelectedName.has_value());

    LeaveAndComeBack();
    EXPECT_TRUE(Active("NameCanvas"));
}

TEST_F(CharSelection, AnEmptyConfirmedNameIsStillAName) {
    Visit();
    Tap("Tick");
    ASSERT_TRUE(GameManager::Instance().CharName.has_value());
    EXPECT_EQ(*GameManager::Instance().CharName, "");
    EXPECT_EQ(CharSelectionObj::record.SelectedName, "");

    LeaveAndComeBack();
    EXPECT_FALSE(Active("NameCanvas"));
}

TEST_F(CharSelection, CancelAfterAConfirmKeepsTheConfirmedName) {
    Visit();
    Type("Mia");
    Tap("Tick");
    Tap("NameBtn");
    ASSERT_TRUE(Active("NameCanvas"));
    EXPECT_EQ(Get<present::InputField>("Name")->text(), "Mia");
    Type("nie");
    // The edit lives in the field only, so Cross must leave both stored names as Tick set them.
    Tap("Cross");
    EXPECT_EQ(GameManager::Instance().CharName, "Mia");
    EXPECT_EQ(CharSelectionObj::record.SelectedName, "Mia");
}

TEST_F(CharSelection, ACharacterButtonRecordsTheChoiceAndGoesThroughTheLoadingScene) {
    struct Case {
        const char* button;
        bool male;
        int index;
        const char* hub;
    };
    const Case cases[] = {
        {"Female1", false, 1, "2.FemaleSelection"},
        {"Male0", true, 0, "2.MaleSelection"},
        {"Male2", true, 2, "2.MaleSelection"},
    };
    // With a name already set the entry stays closed, so the taps reach the character buttons.
    GameManager::Instance().CharName = "Sam";
    for (const Case& c : cases) {
        Visit();
        // From the second round on, the record still holds the last button's flags (Female1 leaves
        // Female_Bool true), so this shows that the scene clears them.
        EXPECT_FALSE(CharSelectionObj::record.Male_Bool) << "cleared at start";
        EXPECT_FALSE(CharSelectionObj::record.Female_Bool) << "cleared at start";
        Tap(c.button);
        EXPECT_EQ(Scene(), "LoadingScene") << c.button;
        // The record outlives the selection scene and its instance.
        EXPECT_FALSE(CharSelectionObj::instance);
        EXPECT_EQ(CharSelectionObj::record.Male_Bool, c.male) << c.button;
        EXPECT_EQ(CharSelectionObj::record.Female_Bool, !c.male) << c.button;
        EXPECT_EQ(CharSelectionObj::record.SelectedChar, c.index) << c.button;
        EXPECT_EQ(GameManager::Instance().SceneNameLoading, c.hub) << c.button;
    }
}

}  // namespace
