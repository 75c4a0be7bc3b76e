#include "core/indi_false.h"

#include "platform/engine/game_object.h"

void IndiFalse::OnEnable() {
    // One pending hide per showing, even when the hint is shown again before it fired.
    CancelInvoke();
    Invoke([this] { _False(); }, kDelay);
}

void IndiFalse::_False() { gameObject().SetActive(false); }
