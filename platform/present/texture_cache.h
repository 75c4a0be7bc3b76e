// SVG art rasterised once into textures, cached by file, palette and size.
// Colour variants substitute palette colours in the SVG text before rasterising.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/present/render_device.h"

namespace present {

// Pairs of "#RRGGBB" colours: every occurrence of the first becomes the second.
using Palette = std::vector<std::pair<std::string, std::string>>;

struct Sprite {
    TextureId texture;
    Vector2 size;          // natural size in pixels of the SVG at scale 1 (its viewBox)
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;  // world units = pixels / pixelsPerUnit
    explicit operator bool() const { return bool(texture); }
};

class TextureCache {
public:
    // `file` is relative to assets/ (e.g. "ui/icon_play.svg"); `scale` multiplies the
    // raster resolution (not the sprite's size). A missing or broken file logs one line
    // and returns an empty sprite.
    static Sprite Load(const std::string& file, const Palette& palette = {}, float scale = 1.f);
    static Sprite FromPixels(const std::string& key, int width, int height, const uint8_t* rgba);
    static void Clear();  // drops every texture (device change, release unused assets)
    static std::string AssetPath(const std::string& file);
};

}  // namespace present
