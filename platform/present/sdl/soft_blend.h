// Two draws of SDL2's software renderer done here, pixel for pixel as it does them:
// a scaled copy with blending (nearest texels, colour and alpha mods) and a blended
// fill. SDL works every pixel through divisions; most texels of art are either clear
// or opaque, and a fill's blend takes one table per channel, so these are several
// times faster. Both take 0xAARRGGBB rows (SDL_PIXELFORMAT_ARGB8888) and a
// destination rectangle already inside the frame and its clip: SDL's own clipping of
// scaled copies moves their texels, so clipped ones stay SDL's.
#pragma once

#include <cstddef>
#include <cstdint>

namespace present::sdl {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Rows of 0xAARRGGBB pixels, `pitch` bytes apart.
struct PixelRows {
    uint8_t* pixels = nullptr;
    int pitch = 0;
    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(pixels + std::ptrdiff_t(y) * pitch); }
};

// SDL_RenderCopy of `src` (inside the texture) onto `dst` (inside the frame and its
// clip), of different sizes, with SDL_BLENDMODE_BLEND and the texture's mods
// (r, g, b, a; 255 is none).
void BlendScaledCopy(const PixelRows& texture, PixelRect src, const PixelRows& frame, PixelRect dst,
                     const uint8_t mod[4]);

// The same for a destination that crosses the frame's edge, which SDL scales into a
// stand-in of the destination's size and then blends unscaled: the part of `dst`
// within `visible` (the frame and its clip).
void BlendStretchedCopy(const PixelRows& texture, PixelRect src, const PixelRows& frame, PixelRect dst,
                        PixelRect visible, const uint8_t mod[4]);

// A scaled copy with SDL_BLENDMODE_NONE (opaque art at full alpha; a colour mod
// tints it): the part of `dst` within `visible`. Within the frame SDL scales straight
// in, so `dst` must be inside its clip there; across the edge it goes through a
// stand-in and any part is exact.
void OpaqueScaledCopy(const PixelRows& texture, PixelRect src, const PixelRows& frame, PixelRect dst,
                      PixelRect visible, const uint8_t mod[4]);

// SDL_RenderFillRect with SDL_BLENDMODE_BLEND in `rgba`, of `rect` (already within
// the frame and its clip).
void BlendFill(const PixelRows& frame, PixelRect rect, const uint8_t rgba[4]);

}  // namespace present::sdl
