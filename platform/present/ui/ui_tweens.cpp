/*
 * Builds one-float tweens from a handle to the control, a target value and a pair of lambdas that
 * write and read the field. The lambdas capture nothing and get the object as an argument, so the
 * casts must match the type whose handle is passed.
 */
#include "platform/present/ui/ui_tweens.h"

namespace present {

engine::Tween TweenAnchoredX(RectTransform& rect, float to, float duration) {
    return engine::Tween::Value(
        rect.handle(), &to, 1, duration,
        [](engine::Object* o, const float* v) { static_cast<RectTransform*>(o)->anchoredPosition.x = v[0]; },
        [](const engine::Object* o, float* v) { v[0] = static_cast<const RectTransform*>(o)->anchoredPosition.x; },
        channels::AnchoredPosition);
}

// Uses the same channel as the x tween, though its lambdas touch y alone and leave x as it is.
engine::Tween TweenAnchoredY(RectTransform& rect, float to, float duration) {
    return engine::Tween::Value(
        rect.handle(), &to, 1, duration,
        [](engine::Object* o, const float* v) { static_cast<RectTransform*>(o)->anchoredPosition.y = v[0]; },
        [](const engine::Object* o, float* v) { v[0] = static_cast<const RectTransform*>(o)->anchoredPosition.y; },
        channels::AnchoredPosition);
}

engine::Tween TweenFill(Image& image, float to, float duration) {
    return engine::Tween::Value(
        image.handle(), &to, 1, duration,
        [](engine::Object* o, const float* v) { static_cast<Image*>(o)->fillAmount = v[0]; },
        [](const engine::Object* o, float* v) { v[0] = static_cast<const Image*>(o)->fillAmount; },
        channels::Fill);
}

}  // namespace present
