// Triangles built by interface graphics before drawing: first in the control's local
// rectangle space (canvas units, y up), then mapped to screen pixels in one pass.
#pragma once

#include <vector>

#include "platform/engine/transform.h"
#include "platform/present/render_device.h"

namespace present {

struct UiMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    int AddVertex(Vector2 pos, Color color, Vector2 uv) {
        vertices.push_back({pos, color, uv});
        return int(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // A local (y up) rectangle; uv is in texture space (0,0 at the top left), so the
    // rectangle's top edge samples uv.y.
    void AddQuad(Rect local, Color color, Rect uv = {0, 0, 1, 1});
    // A rounded rectangle as a fan around its centre; radius is clamped to half the
    // shorter side. Works in either space (no uv).
    void AddRoundedRect(Rect r, float radius, Color color, int segmentsPerCorner = 8);
    void Apply(const engine::Affine& m);
    // Sum of the triangle areas (handy to check coverage).
    float Area() const;
};

}  // namespace present
