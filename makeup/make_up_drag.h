// A makeup tool that one finger drags over the face (added by FemaleMakeObj when its
// task starts; it gives the tool a box collider if it has none).
//
//   Start    rest place (Pos), drawing order (Sort) and scale (Scal) taken; the pulse:
//            scale +5 in x and y and back, 0.32 s each way, forever
//   press    click; pulse paused, drawn on top (order 50), scale back to Scal; the
//            shade brush ("EyeShadeObj") closes the eyes and shows EyeIndi, the other
//            tools show LipsIndi. A press during the hop home stops the hop.
//   drag     the tool runs after the finger (factor frame time x 20, at most 1)
//   release  pulse again, hints hidden, a hop home (0.3 s) that restores the order;
//            hidden during the hop, the tool lands at once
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

class MakeUpDrag : public engine::Component, public present::PointerHandler {
public:
    static constexpr float kPulse = 5, kPulseTime = 0.32f, kGrabScaleTime = 0.2f;
    static constexpr float kFollow = 20, kJumpHeight = 1, kJumpTime = 0.3f;
    static constexpr int kGrabOrder = 50;
    static constexpr const char* kShadeTool = "EyeShadeObj";

    engine::Vector3 Pos, Scal, offset;
    int Sort = 0;
    engine::Ref<engine::GameObject> Current_Obj;
    present::Listeners<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    // Removes the drag and the box collider from Current_Obj.
    void OnEnableFalse();

    engine::TweenId pulse() const { return pulse_; }
    bool goingHome() const { return home_.jumping(); }

private:
    engine::TweenId pulse_;
    ToolHome home_;
    bool started_ = false;
};

}  // namespace game
