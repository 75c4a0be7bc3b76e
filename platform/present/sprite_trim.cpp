// Placing a trimmed texture over its part of the sprite's frame: the quad map for
// world drawers and the mesh clipping for interface images.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/present/texture_cache.h"

namespace present {

namespace {

bool Whole(Rect r) { return r.x == 0 && r.y == 0 && r.width == 1 && r.height == 1; }

Vertex Mix(const Vertex& a, const Vertex& b, float t) {
    return {a.pos + (b.pos - a.pos) * t, Color::Lerp(a.color, b.color, t), a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of a convex polygon where side(v) >= 0 (Sutherland-Hodgman, one edge).
void ClipBy(std::vector<Vertex>& poly, std::vector<Vertex>& scratch, float (*side)(const Vertex&, Rect), Rect r) {
    scratch.clear();
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vertex& prev = poly[(i + n - 1) % n];
        const Vertex& cur = poly[i];
        const float dp = side(prev, r), dc = side(cur, r);
        if ((dp < 0) != (dc < 0)) scratch.push_back(Mix(prev, cur, dp / (dp - dc)));
        if (dc >= 0) scratch.push_back(cur);
    }
    poly.swap(scratch);
}

float Left(const Vertex& v, Rect r) { return v.uv.x - r.x; }
float Right(const Vertex& v, Rect r) { return r.x + r.width - v.uv.x; }
float Top(const Vertex& v, Rect r) { return v.uv.y - r.y; }
float Bottom(const Vertex& v, Rect r) { return r.y + r.height - v.uv.y; }

// Clamped: the division can land a hair outside 0..1 at the trimmed edges.
Vector2 ToTexture(Vector2 uv, Rect r) {
    return {std::clamp((uv.x - r.x) / r.width, 0.f, 1.f), std::clamp((uv.y - r.y) / r.height, 0.f, 1.f)};
}

// The last four vertices as one axis-aligned uv rectangle drawn by the last six
// indices: clamps each corner's uv into `r`, moving its position and colour with it.
// False when the range is not such a quad.
bool TrimQuad(std::vector<Vertex>& vertices, std::vector<int>& indices, Rect r, size_t firstIndex) {
    if (indices.size() - firstIndex != 6 || vertices.size() < 4) return false;
    const int base = int(vertices.size()) - 4;
    for (size_t i = firstIndex; i < indices.size(); ++i)
        if (indices[i] < base) return false;
    Vertex* q = vertices.data() + base;
    const float u0 = std::min({q[0].uv.x, q[1].uv.x, q[2].uv.x, q[3].uv.x});
    const float u1 = std::max({q[0].uv.x, q[1].uv.x, q[2].uv.x, q[3].uv.x});
    const float v0 = std::min({q[0].uv.y, q[1].uv.y, q[2].uv.y, q[3].uv.y});
    const float v1 = std::max({q[0].uv.y, q[1].uv.y, q[2].uv.y, q[3].uv.y});
    if (!(u1 > u0) || !(v1 > v0)) return false;
    // One corner at each (u, v) pair.
    const Vertex* corner[2][2] = {};
    for (int i = 0; i < 4; ++i) {
        const bool cu = q[i].uv.x == u1, cv = q[i].uv.y == v1;
        if ((!cu && q[i].uv.x != u0) || (!cv && q[i].uv.y != v0) || corner[cu][cv]) return false;
        corner[cu][cv] = &q[i];
    }
    const Vertex c00 = *corner[0][0], c10 = *corner[1][0], c01 = *corner[0][1];
    const float cu0 = std::max(u0, r.x), cu1 = std::min(u1, r.x + r.width);
    const float cv0 = std::max(v0, r.y), cv1 = std::min(v1, r.y + r.height);
    if (!(cu1 > cu0) || !(cv1 > cv0)) {  // the quad shows nothing of the texture
        vertices.resize(size_t(base));
        indices.resize(firstIndex);
        return true;
    }
    auto at = [&](float u, float v) {
        const float fu = (u - u0) / (u1 - u0), fv = (v - v0) / (v1 - v0);
        auto mix = [&](float a, float b, float c) { return a + (b - a) * fu + (c - a) * fv; };
        return Vertex{c00.pos + (c10.pos - c00.pos) * fu + (c01.pos - c00.pos) * fv,
                      {mix(c00.color.r, c10.color.r, c01.color.r), mix(c00.color.g, c10.color.g, c01.color.g),
                       mix(c00.color.b, c10.color.b, c01.color.b), mix(c00.color.a, c10.color.a, c01.color.a)},
                      ToTexture({u, v}, r)};
    };
    for (int i = 0; i < 4; ++i) {
        const Vector2 uv = q[i].uv;
        q[i] = at(uv.x == u1 ? cu1 : cu0, uv.y == v1 ? cv1 : cv0);
    }
    return true;
}

}  // namespace

engine::Affine TrimmedQuad(const Sprite& sprite, bool flipX, bool flipY) {
    const Rect r = sprite.textureRect;
    const float x = flipX ? 1 - r.x - r.width : r.x;
    const float y = flipY ? 1 - r.y - r.height : r.y;
    return {r.width, 0, 0, r.height, x, y};
}

void TrimMesh(std::vector<Vertex>& vertices, std::vector<int>& indices, Rect r, size_t firstIndex) {
    if (Whole(r) || firstIndex >= indices.size()) return;
    if (!(r.width > 0) || !(r.height > 0)) {
        indices.resize(firstIndex);
        return;
    }
    if (TrimQuad(vertices, indices, r, firstIndex)) return;

    // The vertices from the range's lowest index on are its own when nothing before
    // the range uses them: rebuilt in place, else the cut triangles are appended.
    const int low = *std::min_element(indices.begin() + std::ptrdiff_t(firstIndex), indices.end());
    const bool own = std::all_of(indices.begin(), indices.begin() + std::ptrdiff_t(firstIndex),
                                 [low](int i) { return i < low; });
    const std::vector<int> triangles(indices.begin() + std::ptrdiff_t(firstIndex), indices.end());
    const std::vector<Vertex> source = vertices;
    indices.resize(firstIndex);
    if (own) vertices.resize(size_t(low));

    std::vector<Vertex> poly, scratch;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        poly = {source[size_t(triangles[t])], source[size_t(triangles[t + 1])], source[size_t(triangles[t + 2])]};
        ClipBy(poly, scratch, Left, r);
        ClipBy(poly, scratch, Right, r);
        ClipBy(poly, scratch, Top, r);
        ClipBy(poly, scratch, Bottom, r);
        if (poly.size() < 3) continue;
        const int first = int(vertices.size());
        for (Vertex v : poly) {
            v.uv = ToTexture(v.uv, r);
            vertices.push_back(v);
        }
        for (int k = 1; k + 1 < int(poly.size()); ++k) indices.insert(indices.end(), {first, first + k, first + k + 1});
    }
}

}  // namespace present
