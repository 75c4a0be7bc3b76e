// SVG art rasterised once into textures, cached by file, palette and size.
// Colour variants substitute palette colours in the SVG text before rasterising.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/present/render_device.h"

namespace present {

// Pairs of "#RRGGBB" colours: every occurrence of the first becomes the second.
using Palette = std::vector<std::pair<std::string, std::string>>;

struct Sprite {
    TextureId texture;
    Vector2 size;          // natural size in pixels of the SVG at scale 1 (its viewBox)
    // The point the sprite hangs on, in 0..1 of its size with y up like the world:
    // (0, 0) bottom-left, (0.5, 0.5) centre, (0.5, 0) bottom centre.
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;  // world units = pixels / pixelsPerUnit
    explicit operator bool() const { return bool(texture); }
};

// Without a device (logic tests that never open a backend) the SVG is still read and
// measured but not rasterised: the sprite gets its real size and a placeholder texture
// id (never a device's, and drawing it draws nothing), so code that checks "has art"
// behaves as in the game. A device set later starts a fresh cache.
class TextureCache {
public:
    // `file` is relative to assets/ (e.g. "ui/icon_play.svg"); `scale` multiplies the
    // raster resolution (not the sprite's size). A missing or broken file logs one line
    // "Art: cannot load <file>: <reason>" (once; the failure is cached too) and returns
    // an empty sprite.
    static Sprite Load(const std::string& file, const Palette& palette = {}, float scale = 1.f);
    // Uploads pixels (straight RGBA8) under a key; a later call with the same key
    // replaces the texture.
    static Sprite FromPixels(const std::string& key, int width, int height, const uint8_t* rgba);
    static void Clear();  // drops every texture (device change, release unused assets)
    // assets/ of the source tree (MAKEOVER_SOURCE_DIR), or $MAKEOVER_ASSETS when set.
    static std::string AssetPath(const std::string& file);

    // The SVG text with every palette colour replaced (case-insensitive "#RRGGBB"
    // match; one pass, so swapping two colours works).
    static std::string ApplyPalette(std::string_view svg, const Palette& palette);
    static size_t cachedCount();
    static bool IsPlaceholder(TextureId texture) { return texture.id >= kPlaceholderBase; }
    static constexpr uint32_t kPlaceholderBase = 0xC0000000u;
};

}  // namespace present
