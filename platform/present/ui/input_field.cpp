// InputField: focus, editing keys, limit, caret blink and the shown text.
#include "platform/present/ui/input_field.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/present/input.h"
#include "platform/present/ui/event_system.h"
#include "platform/present/ui/text_raster.h"

namespace present {

namespace {
// Cuts UTF-8 text to at most `limit` characters (0: no limit).
std::string Limit(std::string s, int limit) {
    if (limit <= 0) return s;
    size_t at = 0;
    // Stepping by whole characters makes the cut land between them: "héy" with limit 2 goes 0, 1,
    // 3 and keeps the three bytes of "hé".
    for (int n = 0; n < limit && at < s.size(); ++n) at = Utf8Next(s, at);
    s.resize(at);
    return s;
}
}  // namespace

void InputField::Start() { Show(); }

void InputField::SetText(std::string value) {
    // Cutting comes before the comparison, so with limit 3 and the text "abc", setting "abcd" is
    // no change and runs no listener.
    value = Limit(Utf8Valid(value), characterLimit);
    if (value == text_) return;
    text_ = std::move(value);
    caret_ = std::min(caret_, text_.size());
    Changed();
}

void InputField::Changed() {
    // Restarting the blink makes the caret visible right after an edit. Show runs before the
    // listeners, so they find textComponent up to date.
    blinkStart_ = engine::Time::unscaledTime;
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) {
        t->text = text_;
        bool blinkOn = true;
        if (caretBlinkRate > 0) {
            double period = 1.0 / double(caretBlinkRate);
            // The caret is lit for the first half of each period: at 0.85 blinks per second the
            // period is about 1.18 s, so 0.59 s lit and as long dark. A rate of 0 or less keeps it
            // lit.
            blinkOn = std::fmod(engine::Time::unscaledTime - blinkStart_, period) < period / 2;
        }
        if (focused_ && blinkOn) t->caret = caret_;
        else t->caret.reset();
    }
    if (Text* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled()) return;
    // The selection moves first: another field that loses it turns text input off in OnDeselect,
    // which has to come before this one turns it on.
    if (EventSystem::currentSelectedGameObject() != &gameObject()) EventSystem::SetSelectedGameObject(&gameObject());
    if (focused_) return;
    focused_ = true;
    caret_ = text_.size();
    blinkStart_ = engine::Time::unscaledTime;
    Input::SetTextInputActive(true);
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls below, so a second call, such as the one from OnDeselect after
    // Enter, returns at the check above and does not run onEndEdit again.
    focused_ = false;
    Input::SetTextInputActive(false);
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEvent&) {
    if (interactable) EventSystem::SetSelectedGameObject(&gameObject());
}

void InputField::OnPointerClick(PointerEvent&) { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
    // Hidden or torn down with its scene: editing stops without a confirmation, so no
    // onEndEdit reaches listeners that may be going away too.
    if (focused_) {
        // Must precede the selection change below, whose OnDeselect would otherwise find the field
        // focused and run onEndEdit.
        focused_ = false;
        Input::SetTextInputActive(false);
    }
    if (EventSystem::currentSelectedGameObject() == &gameObject()) EventSystem::SetSelectedGameObject(nullptr);
}

void InputField::Insert(std::string_view raw) {
    // Bad bytes from the keyboard become U+FFFD, one character each.
    const std::string valid = Utf8Valid(raw);
    const std::string_view typed = valid;
    std::string add;
    for (size_t i = 0; i < typed.size();) {
        size_t next = Utf8Next(typed, i);
        unsigned char c = static_cast<unsigned char>(typed[i]);
        if (c >= 0x20 && c != 0x7F) add.append(typed.substr(i, next - i));  // no control characters
        i = next;
    }
    if (characterLimit > 0) {
        // The min keeps the unsigned subtraction from wrapping when the text is already longer
        // than the limit. With limit 5 and "abc" the room is 2, so typing "xyz" adds "xy".
        size_t room = size_t(characterLimit) - std::min(size_t(characterLimit), Utf8Length(text_));
        add = Limit(std::move(add), int(room));
        // Limit reads 0 as no limit, so a full field has to drop the input here.
        if (room == 0) add.clear();
    }
    if (add.empty()) return;
    text_.insert(caret_, add);
    caret_ += add.size();
    Changed();
}

void InputField::Update() {
    if (focused_ && !interactable) DeactivateInputField();
    if (focused_) {
        if (!Input::typedText().empty()) Insert(Input::typedText());
        if (Input::GetKeyDown(Key::Backspace) && caret_ > 0) {
            size_t from = Utf8Prev(text_, caret_);
            text_.erase(from, caret_ - from);
            // Set before Changed, which shows the caret and runs the listeners against the
            // shortened text.
            caret_ = from;
            Changed();
        }
        if (Input::GetKeyDown(Key::Delete) && caret_ < text_.size()) {
            text_.erase(caret_, Utf8Next(text_, caret_) - caret_);
            Changed();
        }
        if (Input::GetKeyDown(Key::Left)) caret_ = Utf8Prev(text_, caret_), blinkStart_ = engine::Time::unscaledTime;
        if (Input::GetKeyDown(Key::Right)) caret_ = Utf8Next(text_, caret_), blinkStart_ = engine::Time::unscaledTime;
        if (Input::GetKeyDown(Key::Home)) caret_ = 0;
        if (Input::GetKeyDown(Key::End)) caret_ = text_.size();
        if (Input::GetKeyDown(Key::Enter)) {
            DeactivateInputField();
            if (EventSystem::currentSelectedGameObject() == &gameObject()) EventSystem::SetSelectedGameObject(nullptr);
        }
    }
    // Runs on each update because the blink depends on the time passed, not only on edits.
    Show();
}

}  // namespace present
