// The face hit area of the spa (FaceCol): while the soap or the mask brush is held,
// every frame the pointer is over the area drops one foam or mask mark at the pointer
// under MaskPlace and adds 0.042 to the stage bar while it is below 1. The area gets
// "over" even while the held tool lies between it and the pointer. There is no cap:
// marks keep coming while the pointer stays, also once the bar is full; MaskPlace's
// MarkLayer keeps their drawing cheap.
//
// Marks come from a pool of the painter's (mark_pool.h): plain marks made ahead of need
// at the scene's build and topped up each time a tool shows the area, the marks a
// clearing hands back (RecycleMarks), and past those, marks made in the pool's own
// storage, which grows ahead of need: lathering does not reach the heap however long
// the hold, but for the storage's few block growths.
//
// MaskOver (mask_over.h) is the girl's (it plays SoapSound and MaskSound); MaleMaskOver
// (male_mask_over.h) the boy's, silent.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/present/audio/audio_source.h"
#include "platform/present/physics/pointer_handler.h"
#include "spa/mark_pool.h"
#include "spa/spa_mark.h"

namespace game {

class SpaObj;

class MaskOverBase : public engine::Component, public present::PointerHandler {
public:
    engine::Ref<engine::Transform> MaskPlace;  // the controller's MaskPlace
    MarkKind FoamTemplate;                     // what each foam mark is made as
    MarkKind MaskTemplate;                     // what each mask mark is made as
    engine::Ref<engine::GameObject> Obj;       // the mark made last

    static constexpr float kBarStep = 0.042f;
    static constexpr float kFoamScale = 100;
    static constexpr float kMaskScale = 120;
    static constexpr float kMarkZ = -1;
    static constexpr float kSettledZ = -2;
    static constexpr float kSettleTime = 0.01f;
    // About eight seconds of lathering.
    static constexpr int kSpareMarks = 512;
    int spareMarks = kSpareMarks;

    // Makes marks ahead of need until spareMarks wait (the scene's build; showing the
    // area does it too).
    void ReserveMarks();
    void OnEnable() override;
    void OnMouseOver() override;
    // The marks are cleared: every mark leaves MaskPlace now, kept for the marks to come.
    void RecycleMarks();
    const MarkPool& pool() const { return pool_; }

protected:
    virtual SpaObj* Controller() const = 0;
    virtual bool PlaysSounds() const = 0;

private:
    void Paint(SpaObj& spa, const MarkKind& mark, present::AudioSource* sound, float scale,
               engine::Vector2 at);

    MarkPool pool_;
};

}  // namespace game
