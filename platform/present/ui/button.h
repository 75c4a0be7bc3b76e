// A pressable control. It tints its target graphic (normal, pressed = darker,
// disabled = greyed and half transparent), shrinks a little while pressed, and runs
// its onClick listeners when the pointer is pressed and released on it without a
// drag taking the press away, the press having begun while it was interactable. A press selects it (EventSystem's selected control),
// so a click listener can ask which button was clicked.
//
//   Connection c = button->onClick.AddListener([] { ... });
//   c.Disconnect();   // safe, even from inside a click (see ui_event.h)
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/graphic.h"
#include "platform/present/ui/pointer_events.h"
#include "platform/present/ui/ui_event.h"

namespace present {

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public engine::Component, public UiPressHandler {
public:
    bool interactable = true;
    ColorBlock colors;
    float pressedScale = 0.95f;  // 1 turns the press feedback off
    engine::Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object
    Listeners<> onClick;

    bool pressed() const { return pressed_; }
    // Runs the click as if the player tapped it (scripts, keyboard shortcuts).
    void Click();

    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnPointerClick(PointerEvent& e) override;
    void Update() override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ApplyLook();
    bool pressed_ = false;
    bool armed_ = false;  // the current press began while interactable
};

}  // namespace present
