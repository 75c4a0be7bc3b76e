// SVG art rasterised once into textures, cached by file, palette and size.
// Colour variants substitute palette colours in the SVG text before rasterising.
//
// Trimming: most art is a full frame with a lot of air around the drawing (a
// character part is the whole 600 x 1000 figure frame, mostly transparent). Load
// uploads only the box around the pixels that show, plus one transparent pixel of
// margin so filtered edges still fade out, and records in Sprite::textureRect which
// part of the frame that box is. The sprite keeps its frame size and pivot, and every
// drawer (world sprites, particles, interface images) places the texture over that
// part of the frame, so a trimmed sprite draws where its whole frame would: the same
// pixels at 1:1; scaled or turned, nearest sampling on the software renderer may put
// an edge a pixel apart.
// Code that draws a Sprite's texture itself maps the frame's unit square through
// TrimmedQuad (or clips a mesh with TrimMesh); Trim::No keeps the whole frame.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/transform.h"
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
    // The part of the frame the texture holds, in fractions of the frame from its top
    // left (y down, like uv): {0, 0, 1, 1} unless Load trimmed transparent borders.
    Rect textureRect{0, 0, 1, 1};
    // Art hidden when its scene first showed, still being made (PrefetchHidden): the
    // texture id is its own, the size the SVG's, the trim not known yet. A drawer
    // calls TextureCache::Settle before it reads textureRect or the texture's size.
    bool pending = false;
    explicit operator bool() const { return bool(texture); }
    bool trimmed() const {
        return textureRect.x != 0 || textureRect.y != 0 || textureRect.width != 1 || textureRect.height != 1;
    }
};

// The unit square (top-left first) onto the part of the frame's unit square that the
// texture covers, mirrored like the frame when flipped (the uv flips as before):
// compose it after the map that places the whole frame's quad.
//   quadToScreen = frameToScreen * TrimmedQuad(sprite, flipX, flipY)
engine::Affine TrimmedQuad(const Sprite& sprite, bool flipX = false, bool flipY = false);

// For meshes built over the whole frame with uv in 0..1 of the frame (interface
// images, fills): clips the triangles from `firstIndex` on to `textureRect` and maps
// their uv into the texture. Quads (4 vertices, 2 triangles, as UiMesh::AddQuad makes
// them) stay quads with the same corner order; other triangles are cut to polygons
// and fanned. A full textureRect leaves the mesh alone.
void TrimMesh(std::vector<Vertex>& vertices, std::vector<int>& indices, Rect textureRect, size_t firstIndex = 0);

enum class Trim { Yes, No };

// One piece of art for TextureCache::Prefetch, as Load takes it.
struct ArtRequest {
    std::string file;
    Palette palette;
    float scale = 1;
    Trim trim = Trim::Yes;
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
    // an empty sprite. Trim::Yes uploads only the box around the visible pixels (see
    // the top of this file); Trim::No the whole frame (a separate cache entry).
    static Sprite Load(const std::string& file, const Palette& palette = {}, float scale = 1.f,
                       Trim trim = Trim::Yes);
    // Makes the art of every request that is not cached yet, rasterising on up to four
    // threads (art with text on this one) and uploading here, so the Loads that follow
    // are cache hits: a scene with many pieces (a character's parts, its backdrop)
    // waits about as long as its largest piece takes. Failures are cached and logged
    // as Load does. Call it from the main thread, like Load.
    static void Prefetch(std::span<const ArtRequest> requests);
    // Prefetch of art that the scene hides when it first shows (a closed popup, a
    // panel opened later, effects that play later). In a window, before the first
    // frame is presented, what neither this cache nor the disk holds is not made now:
    // Load gives pending sprites (see Sprite::pending), their rasters are made on
    // threads once that frame is up, and Settle finishes one drawn before (making it
    // there if no thread has). Otherwise, Prefetch.
    static void PrefetchHidden(std::span<const ArtRequest> requests);
    // A pending sprite made whole (waiting for or making its raster); others untouched.
    static void Settle(Sprite& sprite);
    // Prefetch of `soft` and `rest` in one batch, where `soft` is art the first frame
    // shows that may look soft for a few frames (a backdrop, a logo) and whose holder
    // asks for Sharp: with SetSoftFirst on, each of those that neither this cache nor
    // the disk holds is made at once at a quarter of its scale, and at its own scale
    // on a thread of its own. Until that one is done, Load of the request gives the
    // quick one, and IsSoft says so; Sharp gives the full one once it is done. Off
    // (the default) or on a later start, this is Prefetch.
    static void PrefetchSoftFirst(std::span<const ArtRequest> soft, std::span<const ArtRequest> rest = {});
    // Windowed runs without a script allow soft art; tests and headless runs, whose
    // frames are screenshots, never see it.
    static void SetSoftFirst(bool allowed);
    static bool IsSoft(const ArtRequest& request);
    // With it on (windowed runs), what a first start leaves for later (the full rasters
    // of soft art, the disk cache's writes) waits until the first frame is presented,
    // taking no core from that frame; FramePresented (every frame, cheap) lets it go.
    static void SetLaterWorkAfterFirstFrame(bool on);
    static void FramePresented();
    // The request's full sprite once its raster is done (uploaded here), nothing while
    // it is being made; for a request not shown soft, Load's sprite.
    static std::optional<Sprite> Sharp(const ArtRequest& request);
    // The natural size of an SVG (its viewBox, else width and height) without
    // rasterising it; nothing when the file is missing or has no size. Remembered.
    static std::optional<Vector2> Measure(const std::string& file);
    // Keeps rasters on disk in `folder` between runs (see raster_disk_cache.h), so a
    // later start reads pixels instead of drawing SVG; empty turns it off (the default).
    static void SetDiskCache(std::filesystem::path folder);
    // Art rasterised here is written to the disk cache on a thread of its own: this
    // waits for those writes (the game's exit), with the failure line if one failed,
    // and for the full rasters of soft art still being made, which are kept there too.
    static void FinishDiskWrites();
    // Uploads pixels (straight RGBA8) under a key, untrimmed; a later call with the
    // same key replaces the texture.
    static Sprite FromPixels(const std::string& key, int width, int height, const uint8_t* rgba);
    // Pixels drawn by code (rounded panels): `paint` fills the rows [firstRow, endRow)
    // of `width` x `height` straight RGBA8 in a zeroed buffer; a large one is painted
    // in bands on several threads at once. `look` names everything they depend on; one
    // entry per look and size. Kept on disk like SVG art and handled like it: painted only when
    // neither the cache nor the disk holds them, read when first drawn, released between
    // scenes and brought back (read, or painted again) at their next draw.
    using Painter = std::function<void(uint8_t* rgba, int firstRow, int endRow)>;
    static Sprite Drawn(const std::string& look, int width, int height, Painter paint);
    static void Clear();  // drops every texture (device change)

    // Memory between scenes. BeginSceneLoad is called as a scene that replaces the
    // others starts building; Load and Prefetch mark what it asks for. ReleaseUnused
    // (the draw phase of its first frame) drops the pixels of SVG art nobody asked for
    // since, keeping the ids: a holder that still draws one (an object that outlived
    // its scene) gets it back at that draw, from the disk cache or rasterised again.
    // Pixel textures (FromPixels) are kept. Returns how many were dropped.
    static void BeginSceneLoad();
    static bool releasePending();
    static size_t ReleaseUnused();
    // Whether ReleaseUnused hands the freed pages back to the system (on by default).
    // Headless runs keep them: the next scene's art reuses them instead of faulting
    // fresh zeroed pages in, which costs more than drawing it.
    static void SetHandBackPages(bool on);
    // The device's refill handler: the pixels of a dropped texture made again.
    static void Refill(TextureId texture);
    // The device's pixel source: a dropped texture's pixels from the disk cache written
    // into `rows`, the texture left dropped; whether they are all opaque, nothing when
    // the disk does not hold them as they are.
    static std::optional<bool> PixelsOf(TextureId texture, uint32_t* rows, size_t pitch);
    static size_t droppedCount();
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
