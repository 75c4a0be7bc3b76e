// Button: press look, selection and click listeners.
#include "platform/present/ui/button.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/present/ui/event_system.h"

namespace present {

namespace {
constexpr float kScaleSpeed = 1 / 0.06f;  // feedback reaches its target in about 60 ms
}

void Button::Awake() { ApplyLook(); }

void Button::OnDisable() {
    pressed_ = false;
    armed_ = false;
    if (auto* r = GetComponent<RectTransform>()) r->feedbackScale = 1;
    if (Graphic* g = targetGraphic.Get()) g->tint = colors.normalColor;
}

void Button::ApplyLook() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();  // added after the button
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!interactable) g->tint = colors.disabledColor;
    else if (pressed_) g->tint = colors.pressedColor;
    else g->tint = colors.normalColor;
}

void Button::Update() {
    ApplyLook();
    if (auto* r = GetComponent<RectTransform>()) {
        float target = pressed_ && interactable ? pressedScale : 1.f;
        float step = kScaleSpeed * engine::Time::unscaledDeltaTime * (1 - pressedScale);
        if (r->feedbackScale < target) r->feedbackScale = std::min(target, r->feedbackScale + step);
        else r->feedbackScale = std::max(target, r->feedbackScale - step);
    }
}

void Button::OnPointerDown(PointerEvent&) {
    armed_ = interactable;
    if (!interactable) return;
    pressed_ = true;
    EventSystem::SetSelectedGameObject(&gameObject());
    ApplyLook();
}

void Button::OnPointerUp(PointerEvent&) {
    pressed_ = false;
    ApplyLook();
}

void Button::OnPointerClick(PointerEvent&) {
    // Only a press that began while the button could be pressed clicks it: one held
    // across the moment a lock ends (the loading screen's 2 s) does not.
    const bool armed = armed_;
    armed_ = false;
    if (!armed || !interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace present
