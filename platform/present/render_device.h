// The drawing device: textures and textured triangles in screen pixels (y down).
// One implementation over SDL2's renderer serves the window and the headless
// offscreen surface alike; tests may use a recording device.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace present {

using engine::Color;
using engine::Rect;
using engine::Vector2;

struct TextureId {
    uint32_t id = 0;  // 0: no texture (draws flat colour)
    int width = 0;
    int height = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureId& o) const { return id == o.id; }
};

struct Vertex {
    Vector2 pos;  // screen pixels
    Color color;  // tint, straight alpha
    Vector2 uv;   // 0..1 over the texture
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Straight (non-premultiplied) RGBA8, rows top to bottom.
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    // The same from straight-alpha 0xAARRGGBB words in native byte order (what cairo
    // and SDL's fast formats hold), rows top to bottom: a device that stores ARGB takes
    // them without a conversion. By default they become RGBA for CreateTexture.
    virtual TextureId CreateTextureArgb(int width, int height, const uint32_t* argb);
    virtual void DestroyTexture(TextureId texture) = 0;

    // Releasing memory without breaking holders: DropPixels frees a texture's pixels
    // but keeps its id, and a later draw of that id first asks the refill handler,
    // which puts pixels back with RefillTexture (the same size, straight 0xAARRGGBB).
    // A device without this keeps every texture (DropPixels is false).
    virtual bool DropPixels(TextureId /*texture*/) { return false; }
    virtual bool RefillTexture(TextureId /*texture*/, const uint32_t* /*argb*/) { return false; }
    // RefillTexture with the pixels written in place: `fill` writes the rows (straight
    // 0xAARRGGBB, `pitch` words apart) and says whether every alpha is 255, so a device
    // that may keep the texture's memory for itself need not scan it; nullopt when it
    // could not (the texture stays dropped). By default the rows go to RefillTexture
    // through a buffer.
    using PixelFill = std::function<std::optional<bool>(uint32_t* rows, size_t pitch)>;
    virtual bool RefillTextureWith(TextureId texture, const PixelFill& fill);
    // An id for a width x height texture whose pixels come later: it starts dropped,
    // and its first draw asks the refill handler. Empty from a device without refills.
    virtual TextureId ReserveTexture(int /*width*/, int /*height*/) { return {}; }
    // A reserved texture that was never filled takes another size (art whose trimmed
    // size is known only once it is made); false from a device that cannot.
    virtual bool ResizeReserved(TextureId /*texture*/, int /*width*/, int /*height*/) { return false; }
    virtual bool resizesReserved() const { return false; }
    virtual bool refillsTextures() const { return false; }
    virtual void SetRefillHandler(std::function<void(TextureId)> /*handler*/) {}
    // Where a dropped texture's pixels can be written for once without bringing the
    // texture back (a frame that is that texture and nothing else): `source` writes them
    // into `rows` (`pitch` words apart) and says whether every alpha is 255; nullopt
    // when it cannot.
    using PixelSource = std::function<std::optional<bool>(TextureId texture, uint32_t* rows, size_t pitch)>;
    virtual void SetPixelSource(PixelSource /*source*/) {}

    virtual void BeginFrame(Color clear) = 0;
    // Triangles with one texture; consecutive calls with the same texture are batched.
    virtual void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
    // The unit square (0,0)-(1,1) mapped by `toScreen`, sampling `uv` of the texture.
    // By default four vertices for DrawGeometry; a device may take a shorter way to
    // the same pixels.
    virtual void DrawQuad(TextureId texture, const engine::Affine& toScreen, Color tint,
                          Rect uv = {0, 0, 1, 1});
    void FillRect(Rect screen, Color color);
    // Clip following draws to a screen rectangle (scroll views); nullopt clears it.
    virtual void SetClip(std::optional<Rect> screen) = 0;
    virtual void EndFrame() = 0;  // flushes batches and presents (window) or keeps the image

    // Render targets: textures that draws go into instead of the frame.
    //
    // CreateRenderTarget makes a w x h target, transparent, or an empty id when the
    // device has none (recording test devices) or the size is bad. It is a texture
    // like any other: DrawQuad it, DestroyTexture it when done (the owner does; the
    // texture cache never sees it). SetRenderTarget(target) sends the following
    // draws into it, in its own pixels (0,0 its top left, y down); TextureId{} goes
    // back to the frame. Pending batches are flushed at each switch, and the clip is
    // the target's own (none at first); the frame's clip comes back with it.
    //
    // Alpha: while a target is set, draws blend as on the frame, and leaving it
    // converts its pixels to straight alpha, so drawing the target later looks the
    // same as drawing the sprites one by one (no dark fringes at soft edges). Each
    // switch away from a target that was drawn into costs one read and one upload of
    // its pixels: bake in sessions (many draws per switch), not a sprite per switch.
    // outputSize() stays the frame's. Works between frames and inside a pass alike; a
    // target still set at BeginFrame or EndFrame is reported and left. World
    // renderers go into a target through BakeRenderers or BakedLayer (baked_layer.h).
    virtual TextureId CreateRenderTarget(int /*width*/, int /*height*/) { return {}; }
    virtual void SetRenderTarget(TextureId /*target*/) {}
    // The target being drawn into, or TextureId{} for the frame.
    virtual TextureId renderTarget() const { return {}; }
    // Overwrites the whole current target (or the frame, when none is set) with one
    // colour, transparent by default, ignoring the clip.
    virtual void ClearTarget(Color /*color*/ = {0, 0, 0, 0}) {}

    virtual Vector2 outputSize() const = 0;
    // The last finished frame as RGBA8 (for screenshots).
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    // The same for a screenshot written later, in the form the device holds it:
    // `argbWords` says whether the bytes are 0xAARRGGBB words (turned into RGBA off this
    // thread, see EncodePng) or RGBA8.
    virtual bool ReadFrame(std::vector<uint8_t>& pixels, int& width, int& height, bool& argbWords) {
        argbWords = false;
        return ReadPixels(pixels, width, height);
    }
    // ReadFrame that may hand over the device's own buffer of the frame instead of a
    // copy, taking `pixels` in exchange to draw the next frame into: the device's frame
    // is then undefined until the next one is drawn (nothing may read it back before).
    // While the frame is retained (RetainFrame) it hands over a copy.
    virtual bool TakeFrame(std::vector<uint8_t>& pixels, int& width, int& height, bool& argbWords) {
        return ReadFrame(pixels, width, height, argbWords);
    }
    // Keep a copy of each finished frame for ReadPixels while on: a window loses its
    // back buffer at present, so the copy is taken before. Offscreen devices keep the
    // image anyway and may ignore this.
    virtual void RetainFrame(bool /*on*/) {}
};

}  // namespace present
