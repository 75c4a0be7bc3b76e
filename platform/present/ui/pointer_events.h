// What interface controls implement to take the pointer. The event system finds the
// handlers on the object under the pointer or its nearest ancestor that has one:
// the press handler gets down/up/click, the drag handler (often a scroll view above
// a button) gets the drag once the pointer moved past the drag threshold, which
// cancels the pending click.
#pragma once

#include "platform/engine/math.h"

namespace present {

using engine::Vector2;

struct PointerEvent {
    Vector2 position;       // screen pixels, y down
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the previous pointer event
    bool eligibleForClick = false;
    bool dragging = false;
};

class UiPressHandler {
public:
    virtual ~UiPressHandler() = default;
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    // Released over the same handler that was pressed, with no drag in between.
    virtual void OnPointerClick(PointerEvent&) {}
};

class UiDragHandler {
public:
    virtual ~UiDragHandler() = default;
    // At press time, before any drag (a scroll view stops its fling here).
    virtual void OnInitializePotentialDrag(PointerEvent&) {}
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}
};

// Told when the event system's selection moves away (an input field ends editing).
class UiSelectHandler {
public:
    virtual ~UiSelectHandler() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

}  // namespace present
