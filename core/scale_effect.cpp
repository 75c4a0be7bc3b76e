#include "core/scale_effect.h"

#include "platform/engine/transform.h"

namespace game {

using engine::Tween;

void scaleEffect::OnEnable() {
    engine::Vector3 s = transform().localScale();
    rest_ = s;
    pulse_ = Tween::Scale(this, {s.x - RangeEffect, s.y - RangeEffect, 0}, Time_).Loops(-1, engine::LoopType::Yoyo);
}

// The pulse ends with the object; the scale goes back to where it was, so enabling
// again does not shrink the control step by step.
void scaleEffect::OnDisable() {
    if (!engine::Tween::IsActive(pulse_)) return;
    Tween::Kill(pulse_);
    transform().SetLocalScale(rest_);
}

}  // namespace game
