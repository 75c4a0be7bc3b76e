// A spa tool that one finger grabs, drags over the face and lets go, shared by the
// girl's FemaleSPADrag and the boy's MaleSPADrag (they differ only in the controller
// whose objects they change). The spa controller adds it to a tool 0.21 s after the
// tool's button was pressed; grab, drag and release are the pointer events of the
// tool's BoxCollider2D.
//
//   Start    records the home (Pos), scale (Scal) and sorting order (Sort) and starts
//            the pulse: scale +5 in x and y and back, 0.32 s each way, forever
//   grab     click sound, pulse paused, drawn on top (order 50), eyes closed, bar shown;
//            the soap and the mask brush show the face hit area, the showers their jet
//   drag     the tool's anchor runs after the finger (factor frame time x 20, at most
//            1). A frame is effective when the tool moved (more than 1e-10 squared,
//            local units) and lies in the work area (-159 < x < 163, -34 < y < 357,
//            local to the tool's parent); in effective frames the showers wash and the
//            towel dries, each at its rate per second, and finish by themselves
//   release  back home with a small jump (0.3 s; a grab during it stops it, a tool hidden
//            during it lands at once); the soap and the mask brush finish
//            here when the bar is full; a tool released early keeps its progress
//
// A finished tool (OnEnableFalse) loses this component and its collider, so it can
// no longer be grabbed, and the controller moves to the next stage.
#pragma once

#include "core/tool_home.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"
#include "platform/present/physics/pointer_handler.h"
#include "platform/present/ui/ui_event.h"

namespace game {

class SpaObj;

class SpaDrag : public engine::Component, public present::PointerHandler {
public:
    engine::Vector3 Pos;     // home, local
    engine::Vector3 Cpos;    // local position of the previous drag frame
    engine::Vector3 Scal;    // scale at start
    int Sort = 0;            // sorting order at start
    engine::Vector3 offset;  // tool minus pointer at the grab; its z is kept
    bool moving = false;     // the last drag frame moved the tool
    engine::Ref<engine::GameObject> Current_Obj;
    present::Listeners<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    // The work area, local to the tool's parent; every bound exclusive.
    static constexpr float kMinX = -159, kMaxX = 163, kMinY = -34, kMaxY = 357;
    static bool InWorkArea(engine::Vector3 local);

    static constexpr float kFollow = 20;                 // interpolation factor per second
    static constexpr float kSamePlaceSquared = 1e-10f;   // closer counts as not moved
    static constexpr float kPulse = 5;
    static constexpr float kPulseTime = 0.32f;
    static constexpr int kGrabOrder = 50;
    static constexpr float kGrabScaleTime = 0.2f;
    static constexpr float kJumpHeight = 1;
    static constexpr float kJumpTime = 0.3f;
    // Rates per second of effective dragging.
    static constexpr float kShowerFill = 0.21f, kFoamShrink = 20, kDropsAppear = 0.4f, kDustFade = 0.21f;
    static constexpr float kTowelFill = 0.4f, kDropsDry = 0.4f;
    static constexpr float kRinseFill = 0.21f, kMaskFade = 0.21f;

    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    // Hidden while it hops home: it lands at once.
    void OnDisable() override;

    // Finishes the tool: removes this component and the collider, stops the shower
    // sound and plays a completion effect.
    void OnEnableFalse();

    bool effective() const { return effective_; }  // the last drag frame counted
    engine::TweenId pulse() const { return pulse_; }
    bool goingHome() const { return home_.jumping(); }

protected:
    virtual SpaObj* Controller() const = 0;

private:
    enum class Tool { Other, Soap, Shower, Towel, MaskBrush, Rinse };
    Tool Held(const SpaObj& spa) const;
    // One effective frame of each washing tool; true when the tool finished.
    bool Shower(SpaObj& spa, float dt);
    bool Towel(SpaObj& spa, float dt);
    bool Rinse(SpaObj& spa, float dt);
    // The water jet of the showers: the particle effect of the tool's first child.
    void PlayJet(bool on) const;

    engine::TweenId pulse_;
    game::ToolHome home_;
    bool started_ = false;
    bool finished_ = false;
    bool effective_ = false;
};

// Colour white with that alpha on a sprite object (values are not clamped), and its alpha.
void SetSpriteAlpha(engine::GameObject* sprite, float alpha);
float SpriteAlpha(const engine::GameObject* sprite);

}  // namespace game
