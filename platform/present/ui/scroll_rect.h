// A scroll view: drags its content inside a viewport, horizontally and/or vertically,
// clips the content to the viewport, keeps sliding after release (inertia, slowed by
// decelerationRate per second) and springs back when pulled past an end (elastic).
// A drag that starts on a button inside the content scrolls and cancels that click
// once the pointer moved the event system's drag threshold (10 px).
//
// The content is a child of the viewport (or of the scroll view itself) without scale
// or rotation, so a move in viewport units moves its anchored position the same.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/pointer_events.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/ui_event.h"

namespace present {

class ScrollRect : public engine::Component, public UiDragHandler, public UiClipper {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    engine::Ref<RectTransform> content;
    engine::Ref<RectTransform> viewport;  // the scroll view's own rectangle when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    Vector2 velocity;                  // canvas units per second
    Listeners<Vector2> onValueChanged;  // normalized position

    bool isDragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }
    // 0 shows the left/bottom end, 1 the right/top end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }

    void OnInitializePotentialDrag(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    Rect clipScreenRect() const override;
    void Update() override;

protected:
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    RectTransform* view() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // in viewport space, padded to the view when smaller
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);

    bool dragging_ = false;
    Vector2 pointerStart_, contentStart_, prevPosition_;
    bool hasPrev_ = false;
    Vector2 prevNormalized_;
    bool hasNormalized_ = false;
};

}  // namespace present
