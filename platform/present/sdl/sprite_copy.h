// Rectangle quads as SDL copies. A quad that is a rectangle on screen (any rotation,
// mirrored or not, corners in either order around it), with one tint and a
// rectangular UV region, reads back as an SDL copy: source texels, destination
// rectangle, angle and flips. Copies skip SDL's triangle path, which on the software
// renderer fills pixels one by one and on every renderer does work per vertex.
#pragma once

#include <span>

#include "platform/present/render_device.h"

namespace present::sdl {

struct SpriteCopy {
    Rect src;              // texture pixels
    Rect dst;              // screen pixels, before rotation about its centre
    double angle = 0;      // degrees, clockwise on screen
    bool flipH = false;
    bool flipV = false;
    bool plain = false;    // axis-aligned and unflipped: a plain copy (or fill)
    // The source lies on whole texels (within float error): an SDL copy, whose source
    // is a whole-pixel rectangle, samples exactly what the triangles would.
    bool wholeTexels = false;
};

// The copy drawing the same pixels as the quad (four corners in order around the
// rectangle, indices 0 1 2 0 2 3 relative to the first); false when it is no such quad.
bool AsSpriteCopy(std::span<const Vertex> quad, std::span<const int> indices, int texW, int texH,
                  SpriteCopy& out);

// A source rectangle on whole texels, within float error.
bool OnWholeTexels(const Rect& src);

// A mesh made only of such quads: four vertices each, and six indices each that
// follow the pattern above from the quad's first vertex.
bool IsQuadList(std::span<const Vertex> vertices, std::span<const int> indices);

}  // namespace present::sdl
