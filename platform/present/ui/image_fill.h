// Geometry of filled images: a rectangle (with its uv) cut to a fraction of itself.
// Horizontal and vertical fills clip the quad and its uv; the radial fill is a fan of
// triangles from the centre to the rectangle's edge, swept from an origin side.
#pragma once

#include "platform/present/ui/ui_mesh.h"

namespace present {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Fill origins, as numbered for each method.
namespace FillOrigin {
constexpr int Left = 0, Right = 1;  // Horizontal
constexpr int Bottom = 0, Top = 1;  // Vertical
namespace Radial {
constexpr int Bottom = 0, Right = 1, Top = 2, Left = 3;  // Radial360
}
}  // namespace FillOrigin

// Appends the filled part of `local` (y up) sampling `uv` (texture space, y down).
// amount <= 0 adds nothing; amount >= 1 adds the whole quad.
void AddFilledRect(UiMesh& mesh, Rect local, Rect uv, Color color, FillMethod method, float amount,
                   int origin, bool clockwise);

}  // namespace present
