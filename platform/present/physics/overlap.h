// Overlap events between colliders, checked once per frame in the physics phase.
// Pairs are kept by their two colliders, so a pair that stays overlapping does not
// repeat its enter, and a pair that separates and meets again enters again.
// See collision_handler.h for which pairs are watched and what they receive.
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace present {

using engine::Vector2;

class BoxCollider2D;

class Physics2D {
public:
    // Adds the physics-phase hook to the current engine (once per engine; colliders
    // do this themselves when enabled).
    static void Install();
    // One overlap step (the hook's body).
    static void Step();
    // Enabled colliders containing a world point, in no particular order.
    static std::vector<BoxCollider2D*> OverlapPointAll(Vector2 world);
    static void Reset();
};

}  // namespace present
