// BoxCollider2D: world geometry, point and box overlap, the enabled list.
#include "platform/present/physics/box_collider_2d.h"

#include <algorithm>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/present/physics/overlap.h"
#include "platform/present/sprite_renderer.h"

namespace present {

namespace {
// Each world's own colliders (Engine::Local).
struct Colliders {
    // Pointers are held in enable order and do not own the colliders, so each one must leave the
    // list before its object is gone.
    std::vector<BoxCollider2D*> list;
};
std::vector<BoxCollider2D*>& registry() { return engine::CurrentLocal<Colliders>().list; }

// Projection of corners onto an axis.
void Project(const std::array<Vector2, 4>& pts, Vector2 axis, float& lo, float& hi) {
    lo = std::numeric_limits<float>::max();
    // This is lowest() and not min(), which for floats is the smallest positive value and would
    // leave hi wrong when every projection is negative.
    hi = std::numeric_limits<float>::lowest();
    for (const Vector2& p : pts) {
        float d = p.x * axis.x + p.y * axis.y;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

bool SeparatedOnEdges(const std::array<Vector2, 4>& a, const std::array<Vector2, 4>& b) {
    // Two neighbouring edges are enough, because the opposite edges of a transformed box are
    // parallel to them.
    for (int i = 0; i < 2; ++i) {
        Vector2 e = a[size_t(i + 1)] - a[size_t(i)];
        // The normal is left at the edge's length: both boxes are projected on the same axis, so
        // the scale does not change the comparison.
        Vector2 axis{-e.y, e.x};
        if (axis.x == 0 && axis.y == 0) continue;  // a flat box has one axis less
        float alo, ahi, blo, bhi;
        Project(a, axis, alo, ahi);
        Project(b, axis, blo, bhi);
        // The comparison is strict, so boxes that merely touch count as overlapping.
        if (ahi < blo || bhi < alo) return true;
    }
    return false;
}
}  // namespace

BoxCollider2D::BoxCollider2D(const BoxColliderDef& d)
    : size(d.size), offset(d.offset), isTrigger(d.isTrigger), detectOverlaps(d.detectOverlaps), order(d.order) {}

const std::vector<BoxCollider2D*>& BoxCollider2D::all() { return registry(); }

void BoxCollider2D::OnEnable() {
    registry().push_back(this);
    Physics2D::Install();
}

void BoxCollider2D::OnDisable() { std::erase(registry(), this); }
// Erasing a pointer that is not in the list does nothing, so this is harmless after OnDisable.
BoxCollider2D::~BoxCollider2D() { std::erase(registry(), this); }

std::array<Vector2, 4> BoxCollider2D::worldCorners() const {
    engine::Affine m = transform().localToWorld();
    Vector2 h = size / 2;
    // Neighbours in this array must share an edge, since SeparatedOnEdges builds its axes from
    // corners 0-1 and 1-2.
    return {m.Apply(offset + Vector2{-h.x, -h.y}), m.Apply(offset + Vector2{h.x, -h.y}),
            m.Apply(offset + Vector2{h.x, h.y}), m.Apply(offset + Vector2{-h.x, h.y})};
}

Rect BoxCollider2D::worldBounds() const {
    auto c = worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    engine::Affine m = transform().localToWorld();
    if (!m.invertible()) return false;  // scaled to nothing
    // The point is brought into the box's own space, where a plain range test works under rotation
    // too. With size {2, 1} and offset {1, 0}, local {1.5, 0.2} becomes {0.5, 0.2}, inside ±1 and
    // ±0.5.
    Vector2 local = m.Inverse().Apply(world) - offset;
    Vector2 h = size / 2;
    return local.x >= -h.x && local.x <= h.x && local.y >= -h.y && local.y <= h.y;
}

bool BoxCollider2D::Overlaps(const BoxCollider2D& other) const {
    Rect a = worldBounds(), b = other.worldBounds();
    // Cheap rejection on the upright bounds; only pairs that pass it pay for the edge tests.
    if (a.x > b.x + b.width || b.x > a.x + a.width || a.y > b.y + b.height || b.y > a.y + a.height) return false;
    auto ca = worldCorners(), cb = other.worldCorners();
    // Each call tests the axes of its first box only, so both orders are needed when the boxes are
    // rotated differently.
    return !SeparatedOnEdges(ca, cb) && !SeparatedOnEdges(cb, ca);
}

int BoxCollider2D::pickOrder() const {
    if (order) return *order;
    int best = 0;
    // Without this flag the starting 0 would beat negative orders: enabled renderers at -5 and -3
    // must give -3.
    bool any = false;
    for (auto& c : gameObject().components())
        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->enabled() && (!any || r->sortingOrder > best))
            best = r->sortingOrder, any = true;
    return best;
}

}  // namespace present
