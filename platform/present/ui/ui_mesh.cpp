// Quad, rounded rectangle and transform helpers for interface meshes.
#include "platform/present/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace present {

// Here vTop goes to the r.y + r.height edge and vBottom to the r.y edge, which is upright when y
// points up. With y down, a caller passes a negative uv height: {0, 1, 1, -1} gives vTop 1 and
// vBottom 0, so the r.y edge samples v 0.
void UiMesh::AddQuad(Rect r, Color color, Rect uv) {
    float u0 = uv.x, u1 = uv.x + uv.width, vTop = uv.y, vBottom = uv.y + uv.height;
    int bl = AddVertex({r.x, r.y}, color, {u0, vBottom});
    int tl = AddVertex({r.x, r.y + r.height}, color, {u0, vTop});
    int tr = AddVertex({r.x + r.width, r.y + r.height}, color, {u1, vTop});
    int br = AddVertex({r.x + r.width, r.y}, color, {u1, vBottom});
    AddTriangle(bl, tl, tr);
    AddTriangle(bl, tr, br);
}

void UiMesh::AddRoundedRect(Rect r, float radius, Color color, int segments) {
    radius = std::clamp(radius, 0.f, std::min(r.width, r.height) / 2);
    segments = std::max(1, segments);
    // Shared by all the fan's triangles; the default 8 segments give 9 rim points a corner, 36 in
    // all, and 36 triangles.
    int centre = AddVertex(r.center(), color, {0.5f, 0.5f});
    // Corner centres in order around the rectangle, with each corner's start angle.
    const Vector2 corners[4] = {{r.x + r.width - radius, r.y + r.height - radius},
                                {r.x + radius, r.y + r.height - radius},
                                {r.x + radius, r.y + radius},
                                {r.x + r.width - radius, r.y + radius}};
    int first = -1, prev = -1;
    for (int k = 0; k < 4; ++k)
        for (int s = 0; s <= segments; ++s) {
            // Corner k sweeps from k * 90 to k * 90 + 90 degrees, so the corner centres must keep
            // this order. The triangle joining one corner's last point to the next corner's first
            // forms the straight side.
            float a = (float(k) * 90.f + 90.f * float(s) / float(segments)) * engine::Mathf::Deg2Rad;
            Vector2 p = corners[k] + Vector2{std::cos(a), std::sin(a)} * radius;
            int v = AddVertex(p, color, {0.5f, 0.5f});
            if (prev >= 0) AddTriangle(centre, prev, v);
            else first = v;
            prev = v;
        }
    // Closes the ring from the last corner's end back to the first point.
    AddTriangle(centre, prev, first);
}

// Moves positions in place, so a second call compounds the mapping.
void UiMesh::Apply(const engine::Affine& m) {
    for (Vertex& v : vertices) v.pos = m.Apply(v.pos);
}

float UiMesh::Area() const {
    float sum = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector2 a = vertices[size_t(indices[i])].pos, b = vertices[size_t(indices[i + 1])].pos,
                c = vertices[size_t(indices[i + 2])].pos;
        // The absolute value keeps opposite windings from cancelling; overlapping triangles count
        // twice.
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

}  // namespace present
