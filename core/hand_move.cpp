#include "core/hand_move.h"

#include <cmath>

#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"

namespace game {

void handMove::Start() {
    if (Val.empty()) return;
    float target = Val[size_t(engine::Random::Range(0, int(Val.size())))];
    float start = transform().rotation();
    // The shorter way round, as a rotation to an angle turns.
    float delta = std::remainder(target - start, 360.f);
    if (delta == 0) return;
    engine::Tween::Rotate(this, start + delta, std::fabs(delta) / kDegreesPerSecond)
        .Ease(engine::Ease::Linear)
        .Loops(-1, engine::LoopType::Restart);
}

}  // namespace game
