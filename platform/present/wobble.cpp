// Squash-and-stretch oscillation of the local scale.
#include "platform/present/wobble.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace present {

// Takes the current scale as the base, so a size set before enabling is kept.
void Wobble::OnEnable() {
    base_ = transform().localScale();
    time_ = 0;
    decay_ = 1;
}

void Wobble::OnDisable() { transform().SetLocalScale(base_); }

void Wobble::SetBaseScale(engine::Vector3 s) {
    base_ = s;
    transform().SetLocalScale(s);
}

void Wobble::Kick(float newAmplitude) {
    amplitude = newAmplitude;
    decay_ = 1;
    time_ = 0;
}

void Wobble::Update() {
    const float dt = unscaledTime ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime;
    time_ += dt;
    // The fade is linear: damping 2 brings a full wobble to rest in half a second.
    if (damping > 0) decay_ = std::max(0.f, decay_ - damping * dt);
    const float a = currentAmplitude();
    const float w = 2 * engine::Mathf::PI * frequency * time_;
    const float sx = 1 + a * std::sin(w);
    // With the defaults, a quarter cycle in (1/6 s) x is at 1.06 and y at 0.94 of the base.
    const float sy = 1 + a * std::sin(w + phase);
    transform().SetLocalScale({base_.x * sx, base_.y * sy, base_.z});
}

}  // namespace present
