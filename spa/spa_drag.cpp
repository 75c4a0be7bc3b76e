/*
 * Runs a tool from its idle pulse through grab, drag and release, and applies its effect to the
 * face through the SpaObj that Controller returns. OnMouseDown sets up what the held tool needs,
 * OnMouseDrag moves it and passes effective frames to Shower, Towel or Rinse, and OnMouseUp sends
 * it home and completes the soap or the mask brush on a full bar. Each finish goes through
 * OnEnableFalse and ContainMove. Progress lives in sprite alphas and the controller's bar, not in
 * this component, so it outlasts a release.
 */
#include "spa/spa_drag.h"

#include <algorithm>
#include <vector>

#include "core/sound_manager_obj.h"
#include "platform/engine/time.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"
#include "platform/present/particle_system.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/sprite_renderer.h"
#include "spa/mark_layer.h"
#include "spa/mask_over_base.h"
#include "spa/spa_obj.h"
#include "spa/tool_jump.h"

namespace game {

using engine::GameObject;
using engine::Tween;
using engine::Vector3;

void SetSpriteAlpha(GameObject* sprite, float alpha) {
    if (!sprite) return;
    if (auto* sr = sprite->GetComponent<present::SpriteRenderer>()) sr->color = {1, 1, 1, alpha};
}

// A missing object or renderer reads as 0, which the washing steps take as fully faded: a tool
// with nothing to fade finishes on its first effective frame.
float SpriteAlpha(const GameObject* sprite) {
    if (!sprite) return 0;
    const auto* sr = sprite->GetComponent<present::SpriteRenderer>();
    return sr ? sr->color.a : 0;
}

namespace {

// The pointer in the world, at depth 0.
Vector3 PointerWorld() {
    present::Camera* cam = present::Camera::main();
    if (!cam) return {};
    return Vector3(cam->ScreenToWorldPoint(present::Input::pointerPosition()));
}

void Show(const engine::Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) o->SetActive(on);
}

present::SpriteRenderer* SpriteOf(GameObject& tool) { return tool.GetComponent<present::SpriteRenderer>(); }

// The drops are the children of WaterDrops: read in place, so a washing frame builds no list.
const std::vector<engine::Transform*>& Drops(const SpaObj& spa) {
    // The function returns a reference, so the case without drops needs an empty list that
    // outlives the call.
    static const std::vector<engine::Transform*> none;
    const GameObject* drops = spa.WaterDrops.Get();
    return drops ? drops->transform().children() : none;
}

// The first drop stands for the whole set, because the two helpers below give every drop the same
// change or the same value.
float FirstDropAlpha(const std::vector<engine::Transform*>& drops) {
    return drops.empty() ? 0 : SpriteAlpha(&drops[0]->gameObject());
}

void AddDropAlpha(const std::vector<engine::Transform*>& drops, float delta) {
    for (engine::Transform* d : drops) SetSpriteAlpha(&d->gameObject(), SpriteAlpha(&d->gameObject()) + delta);
}

void SetDropAlpha(const std::vector<engine::Transform*>& drops, float alpha) {
    for (engine::Transform* d : drops) SetSpriteAlpha(&d->gameObject(), alpha);
}

void DestroyMarks(SpaObj& spa) {
    GameObject* place = spa.MaskPlace.Get();
    if (!place) return;
    // The painter keeps the marks for the next ones; without one they are destroyed.
    if (GameObject* col = spa.FaceCol.Get(); MaskOverBase* painter = col ? col->GetComponent<MaskOverBase>() : nullptr)
        painter->RecycleMarks();
    else
        for (engine::Transform* mark : place->transform().children()) GameObject::Destroy(&mark->gameObject());
    if (MarkLayer* layer = spa.Marks()) layer->Clear();
}

}  // namespace

bool SpaDrag::InWorkArea(Vector3 p) { return p.x > kMinX && p.x < kMaxX && p.y > kMinY && p.y < kMaxY; }

// The tool is told by identity with the controller's objects, not by name or tag. Before the first
// grab Current_Obj is empty and the answer is Other.
SpaDrag::Tool SpaDrag::Held(const SpaObj& spa) const {
    const GameObject* held = Current_Obj.Get();
    if (!held) return Tool::Other;
    if (held == spa.SoapObj.Get()) return Tool::Soap;
    if (held == spa.ShowerObj.Get()) return Tool::Shower;
    if (held == spa.TowelObj.Get()) return Tool::Towel;
    if (held == spa.MaskBrush.Get()) return Tool::MaskBrush;
    if (held == spa.Shower2Obj.Get()) return Tool::Rinse;
    return Tool::Other;
}

void SpaDrag::PlayJet(bool on) const {
    if (transform().childCount() == 0) return;
    auto* jet = transform().GetChild(0)->gameObject().GetComponent<present::ParticleSystem>();
    if (!jet) return;
    if (on) jet->Play();
    else jet->Stop();
}

void SpaDrag::Start() {
    if (started_) return;  // a grab in the frame it was added starts it first
    started_ = true;
    Pos = Cpos = transform().localPosition();
    if (auto* sr = SpriteOf(gameObject())) Sort = sr->sortingOrder;
    Scal = transform().localScale();
    moving = true;
    pulse_ = Tween::Scale(this, {Scal.x + kPulse, Scal.y + kPulse, Scal.z}, kPulseTime)
                 .Ease(engine::Ease::Linear)
                 .Loops(-1, engine::LoopType::Yoyo);
    ToolJump::Track(pulse_, &gameObject());
}

void SpaDrag::OnMouseDown() {
    if (finished_) return;
    Start();
    // Caught on its way home: it stays under the finger.
    home_.Cancel();
    SpaObj* spa = Controller();
    offset = transform().position() - PointerWorld();
    SoundManagerObj::PlayClick();
    Current_Obj = &gameObject();
    // Paused rather than killed, so OnMouseUp can resume the same tween. The grab may catch the
    // pulse half way, so the scale tween below brings the tool back to its starting scale.
    Tween::Pause(pulse_);
    if (auto* sr = SpriteOf(gameObject())) sr->sortingOrder = kGrabOrder;
    Tween::Scale(this, Scal, kGrabScaleTime);
    if (!spa) return;
    Show(spa->Indi, true);
    switch (Held(*spa)) {
        case Tool::Soap:
            Show(spa->FaceCol, true);
            spa->SoapBool = true;
            break;
        case Tool::Shower:
        case Tool::Rinse:
            PlayJet(true);
            if (auto* s = spa->ShowerSound.Get()) s->Play();
            break;
        case Tool::MaskBrush:
            Show(spa->FaceCol, true);
            spa->MaskBool = true;
            break;
        default:
            break;
    }
    spa->CloseEyes();
    Show(spa->BarObj, true);
    ActionDownEvent.Invoke();
}

void SpaDrag::OnMouseDrag() {
    if (finished_) return;
    const float dt = engine::Time::deltaTime;
    // The pointer lies at depth 0, so adding the offset's z keeps the tool at the depth it had
    // when grabbed.
    const Vector3 target = PointerWorld() + Vector3{0, 0, offset.z};
    // A frame of 0.02 s covers 0.4 of the remaining way. From 0.05 s on the cap of 1 puts the tool
    // on the target, so a slow frame cannot carry it past.
    transform().SetPosition(Vector3::Lerp(transform().position(), target, std::min(dt * kFollow, 1.f)));

    const Vector3 local = transform().localPosition();
    const Vector3 d = Cpos - local;
    moving = false;
    // Cpos advances only when the step counts as a move, so steps too small to count add up
    // against the same point until they do.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= kSamePlaceSquared) {
        Cpos = local;
        moving = true;
    }
    effective_ = moving && InWorkArea(local);

    if (SpaObj* spa = Controller(); spa && effective_) {
        bool done = false;
        switch (Held(*spa)) {
            case Tool::Shower: done = Shower(*spa, dt); break;
            case Tool::Towel: done = Towel(*spa, dt); break;
            case Tool::Rinse: done = Rinse(*spa, dt); break;
            default: break;
        }
        if (done) return;  // the tool is gone; nothing more happens for it
    }
    ActionMoveEvent.Invoke();
}

// The dust decides the end, not the bar: from alpha 1 at 0.21 a second it takes about 4.8 s of
// effective dragging, the same as the bar from empty.
bool SpaDrag::Shower(SpaObj& spa, float dt) {
    spa.AddFill(dt * kShowerFill);
    if (GameObject* place = spa.MaskPlace.Get(); place && place->transform().childCount() > 0) {
        // The first mark's scale decides for all of them. A foam mark starts at 100 and loses 20 a
        // second, so it would need 5 s to vanish, a little longer than full dust takes to fade.
        if (place->transform().GetChild(0)->localScale().x > 0) {
            for (engine::Transform* foam : place->transform().children()) {
                Vector3 s = foam->localScale();
                foam->SetLocalScale({s.x - dt * kFoamShrink, s.y - dt * kFoamShrink, 0});
            }
            if (MarkLayer* layer = spa.Marks()) layer->Invalidate();
        }
    }
    const auto& drops = Drops(spa);
    if (FirstDropAlpha(drops) < 1) AddDropAlpha(drops, dt * kDropsAppear);
    GameObject* dust = spa.FaceDust.Get();
    if (SpriteAlpha(dust) > 0) {
        SetSpriteAlpha(dust, SpriteAlpha(dust) - dt * kDustFade);
        return false;
    }
    // Reached one effective frame after the dust has faded, since the frame that takes its alpha
    // to 0 or below still returns false.
    DestroyMarks(spa);
    // Steps of varying length can leave the drops a little above 1, or below it when the dust was
    // faint. The towel needs a full, even start.
    SetDropAlpha(drops, 1);
    OnEnableFalse();
    spa.ReopenEyes();
    spa.ContainMove();
    gameObject().SetActive(false);
    return true;
}

bool SpaDrag::Towel(SpaObj& spa, float dt) {
    spa.AddFill(dt * kTowelFill);
    if (auto* s = spa.TowelSound.Get(); s && !s->isPlaying()) s->Play();
    const auto& drops = Drops(spa);
    // Drops left at 1 dry in 2.5 s at 0.4 a second, which is also how long the bar takes to fill
    // from empty.
    if (FirstDropAlpha(drops) > 0) {
        AddDropAlpha(drops, -dt * kDropsDry);
        return false;
    }
    OnEnableFalse();
    // OnEnableFalse stops the shower sound only, so the towel stops its own.
    if (auto* s = spa.TowelSound.Get()) s->Stop();
    SetDropAlpha(drops, 0);
    spa.ReopenEyes();
    gameObject().SetActive(false);
    spa.ContainMove();
    return true;
}

// Works like Shower, with the mask sprite's alpha deciding the end. It has no marks to clear,
// because the mask brush cleared them when it finished.
bool SpaDrag::Rinse(SpaObj& spa, float dt) {
    spa.AddFill(dt * kRinseFill);
    const auto& drops = Drops(spa);
    if (FirstDropAlpha(drops) < 1) AddDropAlpha(drops, dt * kDropsAppear);
    GameObject* mask = spa.FaceMask.Get();
    if (SpriteAlpha(mask) > 0) {
        SetSpriteAlpha(mask, SpriteAlpha(mask) - dt * kMaskFade);
        return false;
    }
    // The last subtraction can go below zero: 0.002 less 0.003 leaves -0.001.
    SetSpriteAlpha(mask, 0);
    SetDropAlpha(drops, 1);
    OnEnableFalse();
    spa.ReopenEyes();
    spa.ContainMove();
    gameObject().SetActive(false);
    return true;
}

void SpaDrag::OnDisable() { home_.Settle(gameObject()); }

void SpaDrag::OnEnableFalse() {
    // The code after Destroy(this), here and in the callers, still uses this component, so it
    // relies on the removal not being immediate. This flag turns away pointer events that arrive
    // in between.
    finished_ = true;
    if (auto* box = GetComponent<present::BoxCollider2D>()) GameObject::Destroy(box);
    GameObject::Destroy(this);
    if (SpaObj* spa = Controller())
        if (auto* s = spa->ShowerSound.Get()) s->Stop();
    SoundManagerObj::PlayCompletion();
}

void SpaDrag::OnMouseUp() {
    if (finished_) return;
    SpaObj* spa = Controller();
    if (spa) {
        if (auto* s = spa->ShowerSound.Get()) s->Stop();
        if (auto* s = spa->TowelSound.Get()) s->Stop();
    }
    Tween::Play(pulse_);
    if (spa) {
        spa->ReopenEyes();
        // Both flags are cleared whichever tool was held, which stops OnMouseOver from painting.
        spa->SoapBool = false;
        spa->MaskBool = false;
    }
    const Tool held = spa ? Held(*spa) : Tool::Other;
    if (held == Tool::Shower || held == Tool::Rinse) PlayJet(false);

    // Sent home before the finish checks below. If one of them hides the tool, OnDisable settles
    // the jump that has just begun.
    home_.Send(*this, Pos, Sort, kJumpHeight, kJumpTime);

    // The foam stays on the face when the soap finishes: the shower shrinks it and then clears it.
    if (spa && held == Tool::Soap && spa->Fill() >= 1) {
        OnEnableFalse();
        gameObject().SetActive(false);
        spa->ContainMove();
    }
    if (spa && held != Tool::MaskBrush) Show(spa->FaceCol, false);
    if (spa && held == Tool::MaskBrush && spa->Fill() >= 1) {
        OnEnableFalse();
        gameObject().SetActive(false);
        // The whole mask sprite takes the place of the painted marks, which are cleared next.
        // Rinse later fades this sprite.
        Show(spa->FaceMask, true);
        DestroyMarks(*spa);
        spa->ContainMove();
    }
    ActionUpEvent.Invoke();
}

}  // namespace game
