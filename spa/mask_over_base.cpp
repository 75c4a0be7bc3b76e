/*
 * Turns pointer-over frames into marks: OnMouseOver reads the controller's two flags and passes
 * the matching template, sound and scale to Paint, which takes a mark from the pool, refits it,
 * places it and raises the bar. SpaDrag sets and clears those flags as tools are grabbed and
 * released.
 */
#include "spa/mask_over_base.h"

#include "platform/engine/tween.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"
#include "spa/spa_obj.h"

namespace game {

using engine::GameObject;

void MaskOverBase::ReserveMarks() {
    if (engine::Transform* place = MaskPlace.Get()) pool_.Reserve(spareMarks, *place, transform());
}

// A tool shows the area when it is grabbed, before it lathers.
void MaskOverBase::OnEnable() { ReserveMarks(); }

void MaskOverBase::OnMouseOver() {
    SpaObj* spa = Controller();
    if (!spa || (!spa->SoapBool && !spa->MaskBool)) return;
    present::Camera* cam = present::Camera::main();
    if (!cam) return;
    const engine::Vector2 p = cam->ScreenToWorldPoint(present::Input::pointerPosition());
    if (spa->SoapBool) Paint(*spa, FoamTemplate, PlaysSounds() ? spa->SoapSound.Get() : nullptr, kFoamScale, p);
    if (spa->MaskBool) Paint(*spa, MaskTemplate, PlaysSounds() ? spa->MaskSound.Get() : nullptr, kMaskScale, p);
}

void MaskOverBase::RecycleMarks() {
    if (engine::Transform* place = MaskPlace.Get()) pool_.Recycle(*place, transform());
    // The mark made last now waits in the pool.
    Obj = nullptr;
}

void MaskOverBase::Paint(SpaObj& spa, const MarkKind& mark, present::AudioSource* sound, float scale,
                         engine::Vector2 at) {
    if (sound && !sound->isPlaying()) sound->Play();
    if (mark) {
        GameObject* made = &pool_.Take(transform());
        mark.Refit(*made);
        Obj = made;
        engine::Transform& t = made->transform();
        t.SetParent(MaskPlace.Get(), true);
        // The world position is set after parenting and read back as local, so the tween changes
        // only the depth.
        t.SetPosition({at.x, at.y, kMarkZ});
        const engine::Vector3 local = t.localPosition();
        engine::Tween::LocalMove(made, {local.x, local.y, kSettledZ}, kSettleTime);
        t.SetLocalScale({scale, scale, scale});
    }
    // This runs without a template too. From an empty bar 23 steps give 0.966, and the 24th fills
    // it.
    if (spa.Fill() < 1) spa.AddFill(kBarStep);
}

}  // namespace game
