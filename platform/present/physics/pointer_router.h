// Routes the pointer to world colliders (after the interface had its chance): the
// press goes to the topmost collider under the pointer, which then gets a drag every
// frame while held and the release; every collider under the pointer gets "over"
// every frame, with enter and exit as the set changes. See pointer_handler.h.
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace present {

using engine::Vector2;

class BoxCollider2D;

class WorldPointer {
public:
    // Colliders under a world point, topmost first (see box_collider_2d.h).
    static std::vector<BoxCollider2D*> CollidersAt(Vector2 world);
    static BoxCollider2D* TopColliderAt(Vector2 world);
    // True when a collider took the press.
    static bool Press(Vector2 screen);
    static void Release(Vector2 screen);
    // Once per frame after the events: drag for a held press (not in its first frame)
    // and over/enter/exit at the pointer.
    static void Frame(bool pointerKnown, Vector2 screen, bool held, bool pressedThisFrame);
    static BoxCollider2D* pressed();
    static void Reset();
};

}  // namespace present
