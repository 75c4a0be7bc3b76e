// The drawing device over SDL2's renderer: a window's renderer (accelerated with vsync,
// or software when no accelerated renderer exists) or the software renderer over an
// offscreen surface for headless runs (needs no video subsystem, so it works with
// SDL_VIDEODRIVER=dummy or none at all).
//
// Consecutive DrawGeometry calls with the same texture collect into one batch that
// goes to SDL_RenderGeometry in a single call; a texture change, a clip change and
// EndFrame flush it. Textures take straight-alpha RGBA and draw with BLEND. On the
// software renderer, rotated or flipped sprite quads go out as SDL copies instead
// (sprite_copy.h): its triangle filler is several times slower than its blitters;
// opaque rectangles become plain fills, and rectangles reach it with their edges
// rounded to whole pixels (it would truncate them, towards zero).
//
// Render targets are SDL_TEXTUREACCESS_TARGET textures in the same format. While one
// is being drawn into it holds premultiplied colour (what BLEND onto a transparent
// target accumulates); leaving it reads it back and stores it as straight alpha, the
// form every texture of this device draws from. Drawing into it again after that
// premultiplies it once more, at the first draw.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/present/render_device.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace present {

namespace sdl {
struct SpriteCopy;
}

class SdlRenderDevice final : public RenderDevice {
public:
    // Over a window: an accelerated renderer (vsync when asked) or, failing that, the
    // software renderer with one log line. Null when no renderer can be made.
    static std::unique_ptr<SdlRenderDevice> ForWindow(SDL_Window* window, bool vsync);
    // The software renderer over an offscreen surface of that size. Null on failure.
    static std::unique_ptr<SdlRenderDevice> Offscreen(int width, int height);
    // Offscreen devices: gives the frame a new size, keeping every texture and render
    // target (a headless run resized by a script). False for window devices (the
    // window's size is the window's) and when no surface of that size can be made.
    bool ResizeOffscreen(int width, int height);
    ~SdlRenderDevice() override;

    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    TextureId CreateTextureArgb(int width, int height, const uint32_t* argb) override;
    void DestroyTexture(TextureId texture) override;
    bool DropPixels(TextureId texture) override;
    bool RefillTexture(TextureId texture, const uint32_t* argb) override;
    TextureId ReserveTexture(int width, int height) override;
    bool refillsTextures() const override { return true; }
    void SetRefillHandler(std::function<void(TextureId)> handler) override { refill_ = std::move(handler); }
    void BeginFrame(Color clear) override;
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void SetClip(std::optional<Rect> screen) override;
    void EndFrame() override;
    TextureId CreateRenderTarget(int width, int height) override;
    void SetRenderTarget(TextureId target) override;
    TextureId renderTarget() const override { return target_; }
    void ClearTarget(Color color) override;
    Vector2 outputSize() const override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void RetainFrame(bool on) override { retain_ = on; }

    // Native handles, for the backend and for measurements against raw SDL calls.
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Texture* native(TextureId texture) const;
    bool software() const { return software_; }
    bool offscreen() const { return surface_ != nullptr; }

    // SDL_RenderGeometry calls made since the last BeginFrame (batching shows here).
    int geometryCalls() const { return geometryCalls_; }
    // Draws the software renderer took out of the batches: rotated or flipped sprite
    // quads as SDL copies, opaque rectangles as plain fills.
    int copyCalls() const { return copyCalls_; }
    int liveTextures() const { return liveTextures_; }
    // Bytes of pixels held by live textures (4 per texel; render targets included).
    size_t textureBytes() const { return textureBytes_; }

private:
    struct Batch;
    struct Slot {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool target = false;
        // Render targets: the pixels are straight alpha (not being drawn into).
        bool straight = false;
        // Drawn into since it was set: leaving it converts it to straight alpha.
        bool drawn = false;
        bool dropped = false;  // pixels released; the refill handler brings them back
    };
    SdlRenderDevice(SDL_Renderer* renderer, void* surface, bool software);
    Slot* SlotOf(TextureId texture);
    void Flush();
    void DrawCopy(SDL_Texture* texture, const sdl::SpriteCopy& copy, Color tint);
    void DrawOpaqueFill(Rect rect, Color color);
    // Before a draw: a target holding straight alpha is premultiplied again.
    void TouchTarget();
    // Converts the bound target's pixels in place (read, convert, upload).
    bool ConvertTarget(Slot& slot, bool toStraight);
    void LeaveTarget(const char* why);
    TextureId AddTexture(int width, int height, const void* argb);
    SDL_Texture* MakeStatic(int width, int height, const void* argb);
    // The texture of an id for drawing, its dropped pixels refilled first.
    SDL_Texture* Drawable(TextureId texture);

    SDL_Renderer* renderer_ = nullptr;
    void* surface_ = nullptr;  // SDL_Surface of the offscreen device
    bool software_ = false;
    bool retain_ = false;
    std::unique_ptr<Batch> batch_;
    std::vector<Slot> textures_;          // id - 1 -> texture; ids are never reused
    std::function<void(TextureId)> refill_;
    TextureId target_;                    // the bound render target, empty: the frame
    std::vector<uint32_t> convert_;       // scratch of target conversions
    std::vector<uint8_t> retained_;       // window devices: a copy taken before present
    int retainedW_ = 0, retainedH_ = 0;
    int geometryCalls_ = 0;
    int copyCalls_ = 0;
    int liveTextures_ = 0;
    size_t textureBytes_ = 0;
};

}  // namespace present
