// What world objects implement to react to the pointer. Components derive from the
// mixin and override what they need; the pointer router finds them on the collider's
// object with GetComponents<PointerHandler>() (enabled components only).
//
//   OnMouseDown       the press landed on this collider (the topmost under the pointer)
//   OnMouseDrag       every later frame while that press is held, even off the collider
//   OnMouseUp         the press ended (wherever the pointer is)
//   OnMouseUpAsButton the press ended over the same collider
//   OnMouseEnter/Over/Exit  the pointer came over / is over (every frame) / left; over
//                     goes to every collider under the pointer, covered or not
#pragma once

namespace present {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseOver() {}
    virtual void OnMouseExit() {}
};

}  // namespace present
