// Breathing of a button: squashes the scale on one axis and back, over and over,
// while the object is enabled.
//
// Cycle: start the tween to the squashed scale (0.5 s), wait 0.5 s, start the tween
// back to `scalOrg` (0.5 s), wait 0.4 s, then again while `KeepCycling` is set. The next
// squash starts while the way back still has 0.1 s to run: a cycle takes 0.9 s.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace game {

class BtnAnim : public engine::Component {
public:
    float val = 0.1f;           // squash amount
    engine::Vector3 scalOrg{};  // scale at start
    int RandNum = 0;            // 1 squashes y, 0 squashes x
    bool KeepCycling = true;    // cleared by OnDisable: the cycle ends after its pass

    static constexpr float kTween = 0.5f;
    static constexpr float kCycle = 0.5f + 0.4f;  // the two waits

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task Cycle();
};

}  // namespace game
