/*
 * Each Update either restarts the wait or moves it on: WaitingTool decides whether a drag is
 * possible, idle_ counts up to the glide, and glide_ then drives the hand until HideHand ends it.
 */
#include "spa/drag_hint.h"

#include "platform/engine/time.h"
#include "platform/present/input.h"
#include "spa/spa_drag.h"
#include "spa/spa_obj.h"

namespace game {

engine::GameObject* DragHint::WaitingTool() const {
    SpaObj* spa = Spa.Get();
    if (!spa) return nullptr;
    engine::GameObject* tool = spa->obb.Get();
    if (!tool || !tool->activeInHierarchy()) return nullptr;
    SpaDrag* drag = tool->GetComponent<SpaDrag>();
    if (!drag || !drag->enabled() || drag->goingHome()) return nullptr;
    return tool;
}

void DragHint::HideHand() {
    if (engine::GameObject* hand = Hand.Get()) hand->SetActive(false);
    // Below zero, so the next Update counts idle time instead of resuming the glide.
    glide_ = -1;
}

void DragHint::Update() {
    engine::GameObject* tool = WaitingTool();
    if (!tool || present::Input::pointerHeld()) {
        idle_ = 0;
        HideHand();
        return;
    }
    engine::GameObject* hand = Hand.Get();
    engine::GameObject* face = Face.Get();
    if (!hand || !face) return;
    if (glide_ < 0) {
        idle_ += engine::Time::deltaTime;
        if (idle_ < kIdle) return;
        // HideHand leaves idle_ alone, so it is cleared here for the next wait to last the full
        // kIdle.
        idle_ = 0;
        glide_ = 0;
        hand->SetActive(true);
    }
    glide_ += engine::Time::deltaTime;
    const float t = glide_ / kGlide;
    if (t >= 1) {
        HideHand();
        return;
    }
    // Smooth start and stop, from the tool to the face.
    const float s = t * t * (3 - 2 * t);
    // Both ends are read each frame, so the glide follows them if they move; t = 0.25 gives s of
    // about 0.16.
    const engine::Vector3 from = tool->transform().position();
    const engine::Vector3 to = face->transform().position();
    hand->transform().SetPosition({from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s, from.z});
}

}  // namespace game
