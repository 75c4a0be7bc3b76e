// A one-line text entry (the character's name). A tap focuses it; typed text goes in
// at the caret, Backspace/Delete remove a character, Left/Right/Home/End move the
// caret, Enter confirms. Focus ends on Enter or a press elsewhere, each running
// onEndEdit with the text; disabling the field ends it quietly. The caret blinks while focused; the
// placeholder shows while the text is empty. characterLimit counts characters
// (0: no limit).
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/pointer_events.h"
#include "platform/present/ui/text.h"
#include "platform/present/ui/ui_event.h"

namespace present {

class InputField : public engine::Component, public UiPressHandler, public UiSelectHandler {
public:
    engine::Ref<Text> textComponent;
    engine::Ref<Text> placeholder;
    int characterLimit = 0;
    bool interactable = true;
    float caretBlinkRate = 0.85f;  // blinks per second
    Listeners<const std::string&> onValueChanged;
    Listeners<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit); runs onValueChanged when it changed.
    void SetText(std::string value);
    bool isFocused() const { return focused_; }
    size_t caretPosition() const { return caret_; }  // byte offset
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEvent& e) override;
    void OnPointerClick(PointerEvent& e) override;
    void OnDeselect() override;
    void Update() override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Insert(std::string_view typed);
    void Changed();
    void Show();

    std::string text_;
    bool focused_ = false;
    size_t caret_ = 0;
    double blinkStart_ = 0;
};

}  // namespace present
