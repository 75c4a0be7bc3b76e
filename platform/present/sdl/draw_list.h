// One frame's SDL drawing calls, as the device made them, kept for a benchmark: a
// bare SDL program (bench/bare_menu.cpp) replays them with the same textures, so the
// game's frame can be set against the SDL work it asks for and nothing else.
//
// Written to a folder: `draw_list.txt` and one PNG per texture drawn (straight RGBA,
// its pixels as the device holds them). The text has one call a line:
//
//   makeover-draw-list 1
//   output W H
//   texture ID W H FILE                                  every texture drawn, first
//   clear R G B A                                        colour bytes
//   clip none | clip X Y W H                             whole pixels
//   copy ID SX SY SW SH DX DY DW DH R G B A ANGLE FLIP BLEND
//                                                        source texels, destination
//                                                        floats, colour and alpha mod,
//                                                        degrees, SDL_RendererFlip bits,
//                                                        BLEND 1: blended, 0: overwrite
//   fill DX DY DW DH R G B A BLEND                       BLEND 1: blended, 0: overwrite
//   geometry ID NV NI  then NV x y r g b a u v, then NI indices (all on the line)
//
// ID 0 is no texture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace present::sdl {

struct DrawCall {
    enum class Kind : uint8_t { Clear, Clip, Copy, Fill, Geometry };
    Kind kind = Kind::Clear;
    uint32_t texture = 0;
    int src[4] = {};      // copy: texels; clip: the rectangle
    float dst[4] = {};    // copy and fill
    uint8_t rgba[4] = {255, 255, 255, 255};
    double angle = 0;
    int flip = 0;
    bool blend = true;    // copy and fill
    bool clipOn = false;  // clip
    size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // geometry, in the pools
};

struct DrawList {
    struct Point {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    int width = 0, height = 0;
    std::vector<DrawCall> calls;
    std::vector<Point> vertices;
    std::vector<int> indices;

    void Reset(int w, int h);
    void AddGeometry(uint32_t texture, std::span<const Point> points, std::span<const int> idx);

    // Writes the folder; `read` gives a texture's pixels (straight 0xAARRGGBB rows).
    // False, with one log line, when something cannot be written.
    using TextureReader = std::function<bool(uint32_t id, std::vector<uint32_t>& argb, int& w, int& h)>;
    bool Write(const std::filesystem::path& dir, const TextureReader& read) const;
};

}  // namespace present::sdl
