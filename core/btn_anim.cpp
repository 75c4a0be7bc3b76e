/*
 * Each enable picks the squash axis anew and starts the coroutine that moves the scale.
 */
#include "core/btn_anim.h"

#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"

namespace game {

using engine::Tween;
using engine::Vector3;

void BtnAnim::Start() { scalOrg = transform().localScale(); }

void BtnAnim::OnEnable() {
    RandNum = engine::Random::Range(0, 2);
    KeepCycling = true;
    StartCoroutine(Cycle(), "BtnAnim.Cycle");
}

void BtnAnim::OnDisable() { KeepCycling = false; }

engine::Task BtnAnim::Cycle() {
    do {
        // Read afresh each pass: the way back takes 0.5 s but only 0.4 s is waited, so this can
        // differ from scalOrg.
        Vector3 s = transform().localScale();
        Vector3 squashed = RandNum == 1 ? Vector3{s.x, s.y - val, s.z} : Vector3{s.x - val, s.y, s.z};
        Tween::Scale(this, squashed, kTween);
        co_await engine::Wait(0.5f);
        Tween::Scale(this, scalOrg, kTween);
        co_await engine::Wait(0.4f);
    } while (KeepCycling);
}

}  // namespace game
