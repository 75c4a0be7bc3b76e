// The bob of the current stage's tool button, and the registry of the spa's bob and
// pulse tweens.
//
// While on a button: up by 0.25 world units over 0.4 s (linear), a pause of 0.43 s,
// down by 0.25 over 0.4 s with a spring, a pause of 0.43 s, again while `aa` is set.
// Removing or disabling it stops every bob and tool pulse of the scene (the kinds of
// tween it and the drag tools start, on any object) and sends the button back to the
// world position it had at start over 0.4 s.
//
// World units on an interface object: the spa's canvas transform carries the scale of
// a camera-space canvas (1 / 150), so a world-y move of 0.25 shows as 37.5 canvas units.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"

namespace game {

class ToolJump : public engine::Component {
public:
    engine::Vector3 val;  // world position at start
    bool aa = false;      // keep bobbing

    static constexpr float kRise = 0.25f;
    static constexpr float kMoveTime = 0.4f;
    static constexpr float kPause = 0.43f;
    static constexpr float kReturnTime = 0.4f;

    void Start() override;
    void OnDisable() override;

    // Bob and pulse tweens join the registry so a removed ToolJump can stop them all.
    static void Track(engine::TweenId id, const engine::Object* target);
    static void StopAllBobsAndPulses();
    static size_t trackedCount();

private:
    engine::Task Bob();
    bool started_ = false;
};

}  // namespace game
