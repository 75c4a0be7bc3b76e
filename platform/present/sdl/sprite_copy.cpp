// Reading a rectangle quad back as a rotated, flipped copy.
#include "platform/present/sdl/sprite_copy.h"

#include <algorithm>
#include <cmath>

namespace present::sdl {

namespace {
constexpr float kEps = 1e-3f;
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

bool Near(float a, float b, float scale) { return std::fabs(a - b) <= kEps * std::max(1.f, scale); }
// Within float error of a whole number (|v| well under 2^22: texels).
bool NearWhole(float v) { return std::fabs(v - float(int(v + (v < 0 ? -0.5f : 0.5f)))) <= kEps; }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
// UVs a rounding error past the texture's edge count as on it.
bool InUnit(float v) { return v >= -1e-4f && v <= 1 + 1e-4f; }
float ToUnit(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

bool IsQuadList(std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || vertices.size() % 4 != 0 || indices.size() != vertices.size() / 4 * 6) return false;
    for (size_t q = 0; q < vertices.size() / 4; ++q)
        for (size_t i = 0; i < 6; ++i)
            if (indices[q * 6 + i] != int(q * 4) + kQuad[i]) return false;
    return true;
}

bool OnWholeTexels(const Rect& r) {
    return NearWhole(r.x) && NearWhole(r.y) && NearWhole(r.width) && NearWhole(r.height);
}

namespace {
// The common case, read without square roots or angles: an upright rectangle with
// its corners clockwise from the top left (what DrawQuad makes of an unturned
// sprite) showing the texture's region the right way round.
bool AsUprightCopy(std::span<const Vertex> q, int texW, int texH, SpriteCopy& out) {
    const float x0 = q[0].pos.x, y0 = q[0].pos.y, x1 = q[2].pos.x, y1 = q[2].pos.y;
    if (q[1].pos.y != y0 || q[1].pos.x != x1 || q[3].pos.x != x0 || q[3].pos.y != y1 || !(x1 > x0) || !(y1 > y0))
        return false;
    const float u0 = q[0].uv.x, v0 = q[0].uv.y, u1 = q[2].uv.x, v1 = q[2].uv.y;
    if (q[1].uv.x != u1 || q[1].uv.y != v0 || q[3].uv.x != u0 || q[3].uv.y != v1 || !(u1 > u0) || !(v1 > v0) ||
        u0 < 0 || v0 < 0 || u1 > 1 || v1 > 1)
        return false;
    out.src = {u0 * float(texW), v0 * float(texH), (u1 - u0) * float(texW), (v1 - v0) * float(texH)};
    out.wholeTexels = OnWholeTexels(out.src);
    out.dst = {x0, y0, x1 - x0, y1 - y0};
    out.angle = 0;
    out.flipH = out.flipV = false;
    out.plain = true;
    return true;
}
}  // namespace

bool AsSpriteCopy(std::span<const Vertex> q, std::span<const int> idx, int texW, int texH, SpriteCopy& out) {
    if (q.size() != 4 || idx.size() != 6) return false;
    for (int i = 0; i < 6; ++i)
        if (idx[size_t(i)] - idx[0] != kQuad[i]) return false;
    if (!(q[0].color == q[1].color) || !(q[0].color == q[2].color) || !(q[0].color == q[3].color)) return false;
    if (AsUprightCopy(q, texW, texH, out)) return true;

    // A parallelogram with a right angle: a rectangle.
    const Vector2 e1 = q[1].pos - q[0].pos, e2 = q[3].pos - q[0].pos;
    const float w1 = e1.magnitude(), w2 = e2.magnitude();
    if (w1 <= 0 || w2 <= 0) return false;
    const float size = std::max(w1, w2);
    const Vector2 far = q[0].pos + e1 + e2;
    if (!Near(far.x, q[2].pos.x, size) || !Near(far.y, q[2].pos.y, size)) return false;
    if (std::fabs(e1.x * e2.x + e1.y * e2.y) > kEps * w1 * w2) return false;

    // UVs: one rectangle, u running along one edge and v along the other.
    for (const Vertex& v : q)
        if (!InUnit(v.uv.x) || !InUnit(v.uv.y)) return false;
    const Vector2 uv0{ToUnit(q[0].uv.x), ToUnit(q[0].uv.y)};
    const Vector2 d1 = Vector2{ToUnit(q[1].uv.x), ToUnit(q[1].uv.y)} - uv0;
    const Vector2 d2 = Vector2{ToUnit(q[3].uv.x), ToUnit(q[3].uv.y)} - uv0;
    const Vector2 uv2{ToUnit(q[2].uv.x), ToUnit(q[2].uv.y)};
    if (!Near(uv0.x + d1.x + d2.x, uv2.x, 1) || !Near(uv0.y + d1.y + d2.y, uv2.y, 1)) return false;
    Vector2 a, b;  // on screen: the texture's +u and +v over the region's full width and height
    float du = 0, dv = 0;
    if (d1.y == 0 && d2.x == 0 && d1.x != 0 && d2.y != 0) {
        du = d1.x, dv = d2.y;
        a = du > 0 ? e1 : e1 * -1.f;
        b = dv > 0 ? e2 : e2 * -1.f;
    } else if (d1.x == 0 && d2.y == 0 && d2.x != 0 && d1.y != 0) {
        du = d2.x, dv = d1.y;
        a = du > 0 ? e2 : e2 * -1.f;
        b = dv > 0 ? e1 : e1 * -1.f;
    } else {
        return false;
    }

    // Of the flips that leave the copy unmirrored, the one with the smallest turn (its
    // x axis nearest the screen's): plain copies where the quad is upright, a flip
    // rather than half a turn. Ties go to fewer flips.
    bool found = false;
    Vector2 best;
    for (int f = 0; f < 4; ++f) {
        const bool fh = f & 1, fv = f & 2;
        const Vector2 x = fh ? a * -1.f : a, y = fv ? b * -1.f : b;
        if (Cross(x, y) <= 0 || (found && x.x <= best.x + kEps * size)) continue;
        found = true;
        best = x;
        out.flipH = fh;
        out.flipV = fv;
    }
    if (found)
        out.angle = Near(best.y, 0, size) && best.x > 0 ? 0.0 : std::atan2(best.y, best.x) * 180.0 / 3.14159265358979;
    if (!found) return false;
    const float um = std::min(uv0.x, uv0.x + du), vm = std::min(uv0.y, uv0.y + dv);
    out.src = {um * float(texW), vm * float(texH), std::fabs(du) * float(texW), std::fabs(dv) * float(texH)};
    out.wholeTexels = OnWholeTexels(out.src);
    const float w = a.magnitude(), h = b.magnitude();
    const Vector2 centre = (q[0].pos + q[2].pos) / 2;
    out.dst = {centre.x - w / 2, centre.y - h / 2, w, h};
    out.plain = out.angle == 0 && !out.flipH && !out.flipV && Near(b.x, 0, size);
    return true;
}

}  // namespace present::sdl
