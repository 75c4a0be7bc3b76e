// What world objects implement to learn about overlapping colliders. A pair is
// watched when one of the two colliders detects overlaps (the moving body, like a
// dragged tool) and at least one is a trigger: both objects get OnTriggerEnter2D once
// when the pair starts to overlap, OnTriggerStay2D each physics step while it does
// and OnTriggerExit2D when it stops (also when one is disabled). Pairs where neither
// is a trigger get the OnCollision pair instead.
#pragma once

namespace present {

class BoxCollider2D;

class CollisionHandler {
public:
    virtual ~CollisionHandler() = default;
    virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
    virtual void OnTriggerStay2D(BoxCollider2D& /*other*/) {}
    virtual void OnTriggerExit2D(BoxCollider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(BoxCollider2D& /*other*/) {}
    virtual void OnCollisionExit2D(BoxCollider2D& /*other*/) {}
};

}  // namespace present
