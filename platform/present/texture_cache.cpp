// SVG art to textures: read from assets/, palette substituted, rasterised by librsvg
// into a cairo surface, converted to straight RGBA and uploaded once per
// (file, palette, scale).
#include "platform/present/texture_cache.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "platform/engine/log.h"
#include "platform/present/graphics.h"

namespace present {

namespace {
struct Entry {
    Sprite sprite;
    bool onDevice = false;  // the texture belongs to the current device
};

struct Cache {
    std::unordered_map<std::string, Entry> entries;
    uint32_t nextPlaceholder = TextureCache::kPlaceholderBase;
};

Cache& cache() {
    static Cache c;
    return c;
}

std::string KeyOf(const std::string& file, const Palette& palette, float scale) {
    std::string key = file;
    for (const auto& [from, to] : palette) key += '|' + from + '>' + to;
    key += '@' + std::to_string(scale);
    return key;
}

// A texture for the sprite: on the device, or a placeholder id without one.
Entry Upload(Vector2 size, int width, int height, const uint8_t* rgba) {
    Entry e;
    e.sprite.size = size;
    if (RenderDevice* d = Graphics::device()) {
        e.sprite.texture = rgba ? d->CreateTexture(width, height, rgba) : TextureId{};
        e.onDevice = bool(e.sprite.texture);
    } else {
        e.sprite.texture = {cache().nextPlaceholder++, width, height};
    }
    return e;
}

bool HexEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

struct Svg {
    RsvgHandle* handle = nullptr;
    ~Svg() {
        if (handle) g_object_unref(handle);
    }
};

std::string TakeError(GError* error, const char* fallback) {
    std::string reason = error && error->message ? error->message : fallback;
    if (error) g_error_free(error);
    while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back()))) reason.pop_back();
    return reason;
}

// The natural size: the viewBox, else the width and height in pixels.
std::optional<Vector2> NaturalSize(RsvgHandle* handle) {
    gboolean hasW = false, hasH = false, hasBox = false;
    RsvgLength w{}, h{};
    RsvgRectangle box{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &w, &hasH, &h, &hasBox, &box);
    if (hasBox && box.width > 0 && box.height > 0) return Vector2{float(box.width), float(box.height)};
    gdouble pw = 0, ph = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &pw, &ph) && pw > 0 && ph > 0)
        return Vector2{float(pw), float(ph)};
    return std::nullopt;
}

// Renders into a cairo surface and converts premultiplied ARGB32 to straight RGBA8.
bool Rasterise(RsvgHandle* handle, int width, int height, std::vector<uint8_t>& rgba, std::string& reason) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        reason = "cannot make a raster surface";
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, double(width), double(height)};
    GError* error = nullptr;
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    if (!ok) {
        reason = TakeError(error, "render failed");
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    rgba.resize(size_t(width) * size_t(height) * 4);
    uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x, out += 4) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            out[0] = uint8_t(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
            out[1] = uint8_t(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
            out[2] = uint8_t(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
            out[3] = uint8_t(a);
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

// Loads one file; on failure returns the reason.
std::optional<Entry> LoadSvg(const std::string& file, const Palette& palette, float scale, std::string& reason) {
    std::optional<std::string> text = ReadFile(TextureCache::AssetPath(file));
    if (!text) {
        reason = "file not found";
        return std::nullopt;
    }
    if (!palette.empty()) *text = TextureCache::ApplyPalette(*text, palette);
    Svg svg;
    GError* error = nullptr;
    svg.handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text->data()), gsize(text->size()), &error);
    if (!svg.handle) {
        reason = TakeError(error, "not an SVG");
        return std::nullopt;
    }
    std::optional<Vector2> size = NaturalSize(svg.handle);
    if (!size) {
        reason = "the SVG has no size (no viewBox, width or height)";
        return std::nullopt;
    }
    const float s = scale > 0 ? scale : 1.f;
    const int width = std::max(1, int(std::lround(size->x * s)));
    const int height = std::max(1, int(std::lround(size->y * s)));
    if (!Graphics::device()) return Upload(*size, width, height, nullptr);
    std::vector<uint8_t> rgba;
    if (!Rasterise(svg.handle, width, height, rgba, reason)) return std::nullopt;
    Entry e = Upload(*size, width, height, rgba.data());
    if (!e.sprite.texture) {
        reason = "the device refused the texture";
        return std::nullopt;
    }
    return e;
}
}  // namespace

Sprite TextureCache::Load(const std::string& file, const Palette& palette, float scale) {
    const std::string key = KeyOf(file, palette, scale);
    auto& entries = cache().entries;
    if (auto it = entries.find(key); it != entries.end()) return it->second.sprite;
    std::string reason;
    std::optional<Entry> e = LoadSvg(file, palette, scale, reason);
    if (!e) {
        engine::Log::Warn("Art: cannot load {}: {}", file, reason);
        e = Entry{};  // cached too, so a broken file logs once
    }
    return entries.emplace(key, *e).first->second.sprite;
}

Sprite TextureCache::FromPixels(const std::string& key, int width, int height, const uint8_t* rgba) {
    auto& entries = cache().entries;
    const std::string k = "pixels:" + key;
    if (auto it = entries.find(k); it != entries.end()) {
        if (it->second.onDevice && Graphics::device()) Graphics::device()->DestroyTexture(it->second.sprite.texture);
        entries.erase(it);
    }
    if (width <= 0 || height <= 0 || !rgba) return {};
    Entry e = Upload({float(width), float(height)}, width, height, rgba);
    return entries.emplace(k, e).first->second.sprite;
}

void TextureCache::Clear() {
    RenderDevice* d = Graphics::device();
    for (auto& [key, e] : cache().entries)
        if (e.onDevice && d) d->DestroyTexture(e.sprite.texture);
    cache().entries.clear();
}

std::string TextureCache::AssetPath(const std::string& file) {
    const char* env = std::getenv("MAKEOVER_ASSETS");
    std::string root = env && *env ? env : MAKEOVER_SOURCE_DIR "/assets";
    if (!root.empty() && root.back() != '/') root += '/';
    return root + file;
}

std::string TextureCache::ApplyPalette(std::string_view svg, const Palette& palette) {
    std::string out;
    out.reserve(svg.size());
    for (size_t i = 0; i < svg.size();) {
        bool replaced = false;
        if (svg[i] == '#')
            for (const auto& [from, to] : palette)
                if (!from.empty() && HexEqual(svg.substr(i, from.size()), from)) {
                    out += to;
                    i += from.size();
                    replaced = true;
                    break;
                }
        if (!replaced) out += svg[i++];
    }
    return out;
}

size_t TextureCache::cachedCount() { return cache().entries.size(); }

}  // namespace present
