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
// opaque rectangles become plain fills.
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
    ~SdlRenderDevice() override;

    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    void DestroyTexture(TextureId texture) override;
    void BeginFrame(Color clear) override;
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void SetClip(std::optional<Rect> screen) override;
    void EndFrame() override;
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

private:
    struct Batch;
    SdlRenderDevice(SDL_Renderer* renderer, void* surface, bool software);
    void Flush();
    void DrawCopy(SDL_Texture* texture, const sdl::SpriteCopy& copy, Color tint);
    void DrawOpaqueFill(Rect rect, Color color);

    SDL_Renderer* renderer_ = nullptr;
    void* surface_ = nullptr;  // SDL_Surface of the offscreen device
    bool software_ = false;
    bool retain_ = false;
    std::unique_ptr<Batch> batch_;
    std::vector<SDL_Texture*> textures_;  // id - 1 -> texture; ids are never reused
    std::vector<uint8_t> retained_;       // window devices: a copy taken before present
    int retainedW_ = 0, retainedH_ = 0;
    int geometryCalls_ = 0;
    int copyCalls_ = 0;
    int liveTextures_ = 0;
};

}  // namespace present
