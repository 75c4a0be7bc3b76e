// A box in the world that the pointer and overlap checks see: `size` and `offset` in
// the object's local units, mapped by its transform (so scale and rotation apply; a
// rotated box is tested exactly through the inverse transform).
//
// Pointer picking takes the topmost collider under the pointer: the highest
// `order` if set, else the sorting order of a renderer on the same object (0 without
// one); then the nearest (smaller z); then the one later in the hierarchy.
//
//   obj->AddComponent<BoxCollider2D>(BoxColliderDef{.size = {2, 1}, .isTrigger = true});
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace present {

using engine::Rect;
using engine::Vector2;

struct BoxColliderDef {
    Vector2 size{1, 1};
    Vector2 offset{};
    bool isTrigger = false;
    bool detectOverlaps = false;
    std::optional<int> order;
};

class BoxCollider2D : public engine::Component {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(const BoxColliderDef& def);
    ~BoxCollider2D() override;

    Vector2 size{1, 1};
    Vector2 offset{};
    bool isTrigger = false;
    // The overlap-watching side of a pair (what a rigidbody is elsewhere).
    bool detectOverlaps = false;
    // Picking order; unset: the renderer's sortingOrder on this object.
    std::optional<int> order;

    // Corners in world space: bottom left, bottom right, top right, top left.
    std::array<Vector2, 4> worldCorners() const;
    Rect worldBounds() const;
    bool OverlapPoint(Vector2 world) const;
    bool Overlaps(const BoxCollider2D& other) const;
    int pickOrder() const;

    // Enabled colliders of active objects, in the order they were enabled.
    static const std::vector<BoxCollider2D*>& all();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace present
