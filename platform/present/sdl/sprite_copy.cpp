// Reading a sprite quad back as a rotated, flipped copy.
#include "platform/present/sdl/sprite_copy.h"

#include <cmath>

namespace present::sdl {

namespace {
constexpr float kEps = 1e-3f;

bool Near(float a, float b, float scale) { return std::fabs(a - b) <= kEps * std::max(1.f, scale); }
bool SameColor(const Color& a, const Color& b) { return a == b; }
}  // namespace

bool AsSpriteCopy(std::span<const Vertex> q, std::span<const int> idx, int texW, int texH, SpriteCopy& out) {
    if (q.size() != 4 || idx.size() != 6) return false;
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        if (idx[size_t(i)] != kQuad[i]) return false;
    if (!SameColor(q[0].color, q[1].color) || !SameColor(q[0].color, q[2].color) ||
        !SameColor(q[0].color, q[3].color))
        return false;
    // UVs: one rectangle, u along the top edge, v along the left edge.
    const float u0 = q[0].uv.x, v0 = q[0].uv.y, u1 = q[2].uv.x, v1 = q[2].uv.y;
    if (q[1].uv.x != u1 || q[1].uv.y != v0 || q[3].uv.x != u0 || q[3].uv.y != v1) return false;
    if (u0 == u1 || v0 == v1) return false;

    const Vector2 e1 = q[1].pos - q[0].pos;  // top edge
    const Vector2 e2 = q[3].pos - q[0].pos;  // left edge
    const float w = e1.magnitude(), h = e2.magnitude();
    if (w <= 0 || h <= 0) return false;
    const float size = std::max(w, h);
    // A parallelogram with a right angle: a rectangle.
    const Vector2 far = q[0].pos + e1 + e2;
    if (!Near(far.x, q[2].pos.x, size) || !Near(far.y, q[2].pos.y, size)) return false;
    if (std::fabs(e1.x * e2.x + e1.y * e2.y) > kEps * w * h) return false;

    // Screen y runs down, so a quad that is not mirrored has its left edge turned a
    // quarter clockwise from its top edge: a positive cross product.
    const bool mirrored = e1.x * e2.y - e1.y * e2.x < 0;
    out.angle = std::atan2(e1.y, e1.x) * 180.0 / 3.14159265358979;
    out.flipH = u1 < u0;
    out.flipV = (v1 < v0) != mirrored;
    const float um = std::min(u0, u1), vm = std::min(v0, v1);
    out.src = {um * float(texW), vm * float(texH), std::fabs(u1 - u0) * float(texW), std::fabs(v1 - v0) * float(texH)};
    const Vector2 centre = (q[0].pos + q[2].pos) / 2;
    out.dst = {centre.x - w / 2, centre.y - h / 2, w, h};
    out.plain = !out.flipH && !out.flipV && Near(e1.y, 0, size) && Near(e2.x, 0, size) && e1.x > 0;
    return true;
}

}  // namespace present::sdl
