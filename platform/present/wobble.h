// Jelly wobble: squash and stretch of the local scale around a base scale, x and y
// on sine waves out of phase, so the object bulges sideways as it shrinks in height.
// Purely visual. While enabled it owns the local scale: a scale tween on the same
// object would fight it, so change the size under a wobble with SetBaseScale.
// Disabling puts the base scale back.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace present {

class Wobble : public engine::Component {
public:
    float amplitude = 0.06f;       // fraction of the base scale
    float frequency = 1.5f;        // cycles per second
    float phase = 3.14159265f;     // radians between the x and y waves (pi: opposite)
    float damping = 0;             // share of the amplitude lost per second (0: endless)
    bool unscaledTime = false;     // wobble on real time (menus while paused)

    // The scale the wobble swings around; taken from the transform when enabled.
    engine::Vector3 baseScale() const { return base_; }
    void SetBaseScale(engine::Vector3 s);
    // Restarts the wave at full strength (a tap's bounce with damping set).
    void Kick(float newAmplitude);
    float currentAmplitude() const { return amplitude * decay_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Vector3 base_ = engine::Vector3::one();
    float time_ = 0;
    float decay_ = 1;  // 1 at a kick, down to 0 with damping
};

}  // namespace present
