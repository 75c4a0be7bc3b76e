// Horizontal, vertical and radial fill meshes.
#include "platform/present/ui/image_fill.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace present {

namespace {

// Point on the square [-1,1]^2 boundary in direction `degrees` (counter-clockwise
// from +x), snapped so that exact edges stay exact.
Vector2 SquareEdge(float degrees) {
    float r = degrees * engine::Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    float m = std::max(std::fabs(c), std::fabs(s));
    auto snap = [](float v) {
        v = std::clamp(v, -1.f, 1.f);
        if (std::fabs(v) < 1e-5f) return 0.f;
        if (std::fabs(std::fabs(v) - 1) < 1e-5f) return std::copysign(1.f, v);
        return v;
    };
    return {snap(c / m), snap(s / m)};
}

void AddRadial(UiMesh& mesh, Rect local, Rect uv, Color color, float amount, int origin, bool clockwise) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(origin, 0, 3)];
    float dir = clockwise ? -1.f : 1.f;
    float sweep = amount * 360;

    // Boundary points in sweep order: the start, every corner passed, the end.
    std::vector<Vector2> points{SquareEdge(start)};
    // Corners sit at 45 + 90k degrees; find the first one strictly past the start.
    float rel = std::fmod(45.f - start * dir + 3600.f, 90.f);  // sweep distance to the next corner
    if (rel < 1e-4f) rel = 90;
    for (float d = rel; d < sweep - 1e-4f; d += 90) points.push_back(SquareEdge(start + dir * d));
    points.push_back(SquareEdge(start + dir * sweep));

    auto place = [&](Vector2 q) {
        Vector2 pos{local.x + (q.x + 1) / 2 * local.width, local.y + (q.y + 1) / 2 * local.height};
        Vector2 tex{uv.x + (q.x + 1) / 2 * uv.width, uv.y + (1 - (q.y + 1) / 2) * uv.height};
        return mesh.AddVertex(pos, color, tex);
    };
    int centre = place({0, 0});
    int prev = place(points[0]);
    for (size_t i = 1; i < points.size(); ++i) {
        int v = place(points[i]);
        // Keep every triangle counter-clockwise in y-up space.
        if (clockwise) mesh.AddTriangle(centre, v, prev);
        else mesh.AddTriangle(centre, prev, v);
        prev = v;
    }
}

}  // namespace

void AddFilledRect(UiMesh& mesh, Rect r, Rect uv, Color color, FillMethod method, float amount, int origin,
                   bool clockwise) {
    if (!(amount > 0)) return;
    if (amount >= 1) {
        mesh.AddQuad(r, color, uv);
        return;
    }
    switch (method) {
        case FillMethod::Horizontal: {
            float w = r.width * amount, uw = uv.width * amount;
            if (origin == FillOrigin::Right)
                mesh.AddQuad({r.x + r.width - w, r.y, w, r.height}, color, {uv.x + uv.width - uw, uv.y, uw, uv.height});
            else
                mesh.AddQuad({r.x, r.y, w, r.height}, color, {uv.x, uv.y, uw, uv.height});
            break;
        }
        case FillMethod::Vertical: {
            // y grows upward in local space, downward in uv space.
            float h = r.height * amount, vh = uv.height * amount;
            if (origin == FillOrigin::Top)
                mesh.AddQuad({r.x, r.y + r.height - h, r.width, h}, color, {uv.x, uv.y, uv.width, vh});
            else
                mesh.AddQuad({r.x, r.y, r.width, h}, color, {uv.x, uv.y + uv.height - vh, uv.width, vh});
            break;
        }
        case FillMethod::Radial360:
            AddRadial(mesh, r, uv, color, amount, origin, clockwise);
            break;
    }
}

}  // namespace present
