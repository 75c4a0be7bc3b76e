// Sprite quads as SDL copies. SDL's software renderer fills textured triangles with a
// slow per-pixel rasteriser, while rotated or flipped copies (SDL_RenderCopyEx) blit
// through its fast surface paths. A quad that is a rectangle (any rotation) with one
// tint and a rectangular UV region reads back as such a copy. Axis-aligned, unflipped
// quads need no help: SDL turns those into plain copies itself.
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
    bool plain = false;    // axis-aligned and unflipped: leave it to the batch
};

// The copy drawing the same pixels as the quad (corners top-left, top-right,
// bottom-right, bottom-left, indices 0 1 2 0 2 3); false when it is no such quad.
bool AsSpriteCopy(std::span<const Vertex> quad, std::span<const int> indices, int texW, int texH,
                  SpriteCopy& out);

}  // namespace present::sdl
