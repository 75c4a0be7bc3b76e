/*
 * Moves a tool with the pointer and sends it back to rest on release. Start records the rest
 * place, order and scale that the later handlers rely on, so a press calls it first. Press, drag
 * and release each change the tool first and invoke their own listeners last.
 */
#include "makeup/make_up_drag.h"

#include <algorithm>

#include "core/eye_blink_boy.h"
#include "core/sound_manager_obj.h"
#include "makeup/female_make_obj.h"
#include "platform/engine/time.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/sprite_renderer.h"

namespace game {

using engine::GameObject;
using engine::Tween;
using engine::Vector3;

namespace {

Vector3 PointerWorld() {
    present::Camera* cam = present::Camera::main();
    return cam ? Vector3(cam->ScreenToWorldPoint(present::Input::pointerPosition())) : Vector3{};
}

void Show(const engine::Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.Get()) o->SetActive(on);
}

}  // namespace

void MakeUpDrag::Awake() {
    if (!GetComponent<present::BoxCollider2D>()) gameObject().AddComponent<present::BoxCollider2D>();
}

void MakeUpDrag::Start() {
    if (started_) return;  // a press in the frame it was added starts it first
    started_ = true;
    // Taken once, at rest: a second pass could store a dragged place or a half-pulsed scale as the
    // rest state.
    Pos = transform().localPosition();
    if (auto* sr = GetComponent<present::SpriteRenderer>()) Sort = sr->sortingOrder;
    Scal = transform().localScale();
    pulse_ = Tween::Scale(this, {Scal.x + kPulse, Scal.y + kPulse, Scal.z}, kPulseTime)
                 .Ease(engine::Ease::Linear)
                 .Loops(-1, engine::LoopType::Yoyo);
}

void MakeUpDrag::OnDisable() { home_.Settle(gameObject()); }

void MakeUpDrag::OnMouseDown() {
    Start();
    // The hop stops before the offset is taken, so the offset fits the place where the hop left
    // the tool.
    home_.Cancel();
    offset = transform().position() - PointerWorld();
    SoundManagerObj::PlayClick();
    Current_Obj = &gameObject();
    Tween::Pause(pulse_);
    if (auto* sr = GetComponent<present::SpriteRenderer>()) sr->sortingOrder = kGrabOrder;
    Tween::Scale(this, Scal, kGrabScaleTime);
    FemaleMakeObj* makeup = FemaleMakeObj::instance.Get();
    if (gameObject().name() == kShadeTool) {
        if (GameObject* eyes = GameObject::Find("CloseEye")) {
            if (auto* blink = eyes->GetComponent<EyeBlinkBoy>()) GameObject::Destroy(blink);
            if (auto* sr = eyes->GetComponent<present::SpriteRenderer>()) sr->SetEnabled(true);
        }
        if (makeup) Show(makeup->EyeIndi, true);
    } else if (makeup) {
        Show(makeup->LipsIndi, true);
    }
    ActionDownEvent.Invoke();
}

void MakeUpDrag::OnMouseDrag() {
    // Only z of the offset counts: the tool keeps its depth while its x and y run to the pointer
    // itself.
    const Vector3 target = PointerWorld() + Vector3{0, 0, offset.z};
    // At 0.02 s per frame k is 0.4, so 40 percent of the gap closes; from 0.05 s on, the cap of 1
    // lands on the target instead of overshooting it.
    const float k = std::min(engine::Time::deltaTime * kFollow, 1.f);
    transform().SetPosition(Vector3::Lerp(transform().position(), target, k));
    ActionMoveEvent.Invoke();
}

void MakeUpDrag::OnMouseUp() {
    Tween::Play(pulse_);
    if (FemaleMakeObj* makeup = FemaleMakeObj::instance.Get()) {
        Show(makeup->EyeIndi, false);
        Show(makeup->LipsIndi, false);
    }
    home_.Send(*this, Pos, Sort, kJumpHeight, kJumpTime);
    ActionUpEvent.Invoke();
}

void MakeUpDrag::OnEnableFalse() {
    // Current_Obj is set by a press, so before the first one the component's own object is used.
    GameObject* tool = Current_Obj.Get();
    if (!tool) tool = &gameObject();
    if (auto* box = tool->GetComponent<present::BoxCollider2D>()) GameObject::Destroy(box);
    if (auto* drag = tool->GetComponent<MakeUpDrag>()) GameObject::Destroy(drag);
}

}  // namespace game
