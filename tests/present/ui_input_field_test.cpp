// Input fields: focus by tap, typing at the caret, the character limit (in
// characters, not bytes), editing keys, Enter and presses elsewhere ending the edit,
// the placeholder and the blinking caret.
#include <string>
#include <vector>

#include "platform/present/ui/input_field.h"
#include "tests/present/ui_test_support.h"

using namespace ui_test;

namespace {

// Types into a 600 x 100 field in the middle of the screen and checks its text, focus, caret and
// events. SetUp wires the field to a Text for its content and another for the placeholder, and its
// two events append to changes and ends. Type and Press feed Input and run one Step, so each call
// is a frame of its own. A test has to tap the centre first, because a field without focus ignores
// typing.
class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        RectTransform* box = CreateRect("Name", &canvas->gameObject(), {.sizeDelta = {600, 100}});
        box->gameObject().AddComponent<Image>();
        field = box->gameObject().AddComponent<InputField>();
        RectTransform* label = CreateRect("Text", &box->gameObject());
        label->Stretch();
        text = label->gameObject().AddComponent<Text>();
        RectTransform* hint = CreateRect("Placeholder", &box->gameObject());
        hint->Stretch();
        placeholder = hint->gameObject().AddComponent<Text>();
        placeholder->text = "Your name";
        // The field drives both components: it copies its content into this one and disables the
        // placeholder once there is text.
        field->textComponent = text;
        field->placeholder = placeholder;
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        Step();
    }
    void Type(std::string_view s) {
        Input::TextInput(s);
        Step();
    }
    void Press(Key k) {
        Input::KeyPress(k);
        Step();
    }

    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ends;
    const Vector2 centre{960, 540};
};

TEST_F(InputFieldTest, TapFocusesAndTypingShowsTheText) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
    Tap(centre);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), &field->gameObject());
    Type("Mia");
    EXPECT_EQ(field->text(), "Mia");
    EXPECT_EQ(text->text, "Mia");
    EXPECT_FALSE(placeholder->enabled());
    // Three characters typed in one call give one change report, and the text ignored before the
    // tap gave none.
    EXPECT_EQ(changes, std::vector<std::string>{"Mia"});
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
    struct Case {
        // Zero means no limit.
        int limit;
        // Each entry is typed in a frame of its own, so the limit is also tested across several
        // inputs.
        std::vector<std::string> typed;
        std::string text;
    };
    // In the second row "Ale" leaves room for two more, so "xan" is cut to "xa" and "dra" is
    // dropped whole. In the first bad-byte row, C3 and the first 80 form one valid letter; with
    // the A that makes two characters, so only two of the 39 stray bytes left over fit as U+FFFD.
    const Case cases[] = {
        {5, {"Alexandra"}, "Alexa"},
        {5, {"Ale", "xan", "dra"}, "Alexa"},
        {4, {"Zo\xC3\xAB!!"}, "Zo\xC3\xAB!"},  // the two-byte letter is one character
        {0, {"Alexandra"}, "Alexandra"},
        // Bad bytes count as one character each (U+FFFD) and the limit holds: a lead
        // byte followed by a long run of continuation bytes spilled out of the field.
        {4, {"A\xC3" + std::string(40, '\x80')}, "A\xC3\x80\xEF\xBF\xBD\xEF\xBF\xBD"},
        {3, {"\xFF\xFE\xFD\xFC"}, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {5, {"\xED\xA0\x80x"}, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx"},  // a surrogate is no character
        {3, {"\xE2\x82"}, "\xEF\xBF\xBD\xEF\xBF\xBD"},                        // cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        field->SetText("");
        field->characterLimit = c.limit;
        Tap(centre);
        for (const std::string& t : c.typed) Type(t);
        EXPECT_EQ(field->text(), c.text);
        // Ends the edit so that the next row starts from an unfocused field.
        Press(Key::Enter);
    }
}

TEST_F(InputFieldTest, EditingKeysWorkAtTheCaret) {
    Tap(centre);
    Type("Zo\xC3\xAB");
    Press(Key::Backspace);  // removes the whole two-byte letter
    EXPECT_EQ(field->text(), "Zo");
    Press(Key::Home);
    Type("A");
    EXPECT_EQ(field->text(), "AZo");
    // The caret stands after the A; Right moves it past the Z, so Delete removes the "o" behind it
    // and leaves "AZ".
    Press(Key::Right);
    Press(Key::Delete);
    EXPECT_EQ(field->text(), "AZ");
    Input::TextInput("\n\t");  // control characters are not text
    Step();
    EXPECT_EQ(field->text(), "AZ");
}

TEST_F(InputFieldTest, EnterOrAPressElsewhereEndsTheEdit) {
    Tap(centre);
    Type("Mia");
    Press(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Mia"});
    // Enter took the focus away, so this must not reach the text.
    Type("x");
    EXPECT_EQ(field->text(), "Mia");

    // A new edit keeps the old text, and the "s" lands at its end, giving "Mias".
    Tap(centre);
    Type("s");
    // The field spans 660 to 1260 across and 490 to 590 down, so this point is well outside it.
    Tap({100, 100});  // empty space
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Mia", "Mias"}));
    EXPECT_FALSE(Input::textInputActive());
}

TEST_F(InputFieldTest, CaretBlinksOnlyWhileFocused) {
    EXPECT_FALSE(text->caret.has_value());
    Tap(centre);
    Type("Mia");
    int shown = 0, hidden = 0;
    // Counting over 90 steps needs no exact blink rate: the caret only has to be shown and hidden
    // for more than 20 steps each.
    for (int i = 0; i < 90; ++i) {
        Step();
        if (!text->caret) {
            ++hidden;
            continue;
        }
        ++shown;
        // Whenever it is shown, the caret stands after the three letters of "Mia".
        EXPECT_EQ(*text->caret, 3u);
    }
    EXPECT_GT(shown, 20);
    EXPECT_GT(hidden, 20);
    Press(Key::Enter);
    EXPECT_FALSE(text->caret.has_value());
}

TEST_F(InputFieldTest, NotInteractableCannotBeFocused) {
    field->interactable = false;
    Tap(centre);
    EXPECT_FALSE(field->isFocused());
    // Typing after the refused tap shows that no input reaches the field either.
    Type("x");
    EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, HidingTheFieldStopsEditingQuietly) {
    Tap(centre);
    Type("Mia");
    field->gameObject().SetActive(false);
    // Checked without a Step, so hiding the field has to drop focus, text input and selection at
    // once, and without reporting an end of edit.
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(ends.empty());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

}  // namespace
