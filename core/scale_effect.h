// Pulse: when enabled, the scale goes to (sx - RangeEffect, sy - RangeEffect, 0) over
// Time_ seconds and back, forever. Disabling ends the pulse and restores the scale.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace game {

class scaleEffect : public engine::Component {
public:
    float RangeEffect = 0.05f;
    float Time_ = 0.5f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenId pulse_;
    engine::Vector3 rest_{};
};

}  // namespace game
