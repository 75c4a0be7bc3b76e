#include "core/indi_false.h"

#include "platform/engine/game_object.h"

namespace game {

void IndiFalse::OnEnable() {
    // One pending hide per showing, even when the hint is shown again before it fired.
    CancelInvoke();
    Invoke([this] { False_(); }, kDelay);
}

void IndiFalse::False_() { gameObject().SetActive(false); }

}  // namespace game
