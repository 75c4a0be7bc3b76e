// The drawing device over SDL2's renderer: a window's renderer (accelerated with vsync,
// or software when no accelerated renderer exists) or the software renderer over an
// offscreen surface for headless runs (needs no video subsystem, so it works with
// SDL_VIDEODRIVER=dummy or none at all).
//
// Rectangles go out as SDL copies: a mesh of quads that are rectangles on screen, each
// with one tint and a rectangular texture region (sprite_copy.h), becomes
// SDL_RenderCopyF (upright) or SDL_RenderCopyExF (turned or flipped) with the tint as
// colour and alpha mod; untextured ones become fills, overwriting when opaque. On the
// software renderer their edges are rounded to whole pixels (it would truncate them,
// towards zero). Everything else, and a quad whose texture region falls between
// texels (an SDL copy's source is whole pixels), is triangles: consecutive
// DrawGeometry calls with the same texture collect into one batch that goes to
// SDL_RenderGeometry in a single call; a texture change, a clip change, a copy and
// EndFrame flush it. Textures take straight-alpha RGBA and draw with BLEND.
//
// The frame's clear waits for the first draw: an opaque fill of the whole frame first
// becomes the clear itself (the camera's background), so no pixel is written twice.
// Colour mods, the draw blend mode and the clip are set only when they change.
//
// Render targets are SDL_TEXTUREACCESS_TARGET textures in the same format. While one
// is being drawn into it holds premultiplied colour (what BLEND onto a transparent
// target accumulates); leaving it reads it back and stores it as straight alpha, the
// form every texture of this device draws from. Drawing into it again after that
// premultiplies it once more, at the first draw.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/present/render_device.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace present {

namespace sdl {
struct SpriteCopy;
struct DrawList;
struct PixelRows;
struct PixelRect;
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
    bool RefillTextureWith(TextureId texture, const PixelFill& fill) override;
    TextureId ReserveTexture(int width, int height) override;
    bool ResizeReserved(TextureId texture, int width, int height) override;
    bool resizesReserved() const override { return true; }
    bool refillsTextures() const override { return true; }
    void SetRefillHandler(std::function<void(TextureId)> handler) override { refill_ = std::move(handler); }
    void SetPixelSource(PixelSource source) override { pixelSource_ = std::move(source); }
    void BeginFrame(Color clear) override;
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    // An unturned, unmirrored sprite on whole texels goes to its copy without vertices.
    void DrawQuad(TextureId texture, const engine::Affine& toScreen, Color tint, Rect uv = {0, 0, 1, 1}) override;
    void SetClip(std::optional<Rect> screen) override;
    void EndFrame() override;
    TextureId CreateRenderTarget(int width, int height) override;
    void SetRenderTarget(TextureId target) override;
    TextureId renderTarget() const override { return target_; }
    void ClearTarget(Color color) override;
    Vector2 outputSize() const override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    // Offscreen: the frame's rows as they are (0xAARRGGBB words).
    bool ReadFrame(std::vector<uint8_t>& pixels, int& width, int& height, bool& argbWords) override;
    // Offscreen: the frame's own buffer, swapped for `pixels`.
    bool TakeFrame(std::vector<uint8_t>& pixels, int& width, int& height, bool& argbWords) override;
    void RetainFrame(bool on) override { retain_ = on; }

    // Native handles, for the backend and for measurements against raw SDL calls.
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Texture* native(TextureId texture) const;
    bool software() const { return software_; }
    bool offscreen() const { return surface_ != nullptr; }

    // SDL_RenderGeometry calls made since the last BeginFrame (batching shows here).
    int geometryCalls() const { return geometryCalls_; }
    // SDL copies and fills made since the last BeginFrame (rectangles, see above).
    int copyCalls() const { return copyCalls_; }
    // Frames whose clear was an opaque fill of the whole frame (none drawn twice).
    int clearsFolded() const { return clearsFolded_; }

    // For benchmarks: the SDL calls of the next frame drawn, and the textures they
    // draw, are written to `dir` after it is presented (draw_list.h has the format).
    void RecordNextFrame(std::filesystem::path dir);
    // A texture's pixels as it holds them (straight 0xAARRGGBB rows); false for an
    // unknown or dropped texture.
    bool ReadTexture(TextureId texture, std::vector<uint32_t>& argb);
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
        bool opaque = false;   // every pixel's alpha is 255 (static textures)
        bool sourced = false;  // dropped, its pixels went straight into a frame once
        uint8_t mod[4] = {255, 255, 255, 255};  // colour and alpha mod last set
    };
    struct QuadCopy;
    SdlRenderDevice(SDL_Renderer* renderer, void* surface, bool software);
    Slot* SlotOf(TextureId texture);
    void Flush();
    // The quads of a quad list as copies or fills; false (nothing drawn) when one of
    // them is not such a rectangle.
    bool DrawAsCopies(TextureId texture, SDL_Texture* t, std::span<const Vertex> vertices);
    void DrawCopy(SDL_Texture* texture, Slot& slot, const sdl::SpriteCopy& copy, Color tint);
    void DrawFill(Rect rect, Color color);
    // Frames of the software renderer: scaled copies (blended, or `blend` false: opaque
    // art overwriting) and blended fills drawn by
    // this device into the frame's pixels, exactly as SDL draws them (soft_blend.h),
    // faster; false (nothing drawn) where SDL must draw it.
    bool CopyHere(SDL_Texture* t, const Slot& slot, const SDL_Rect& src, const SDL_FRect& dst, const uint8_t mod[4],
                  bool blend);
    bool BlendFillHere(const SDL_FRect& rect, const uint8_t rgba[4]);
    // The frame's pixels (offscreen, or the window's surface of a software renderer)
    // once SDL has drawn what it queued, and its clip; false when drawing into a render
    // target or through a GPU.
    bool FrameHere(sdl::PixelRows& frame, sdl::PixelRect& clip);
    // The frame's first draw, an upright untinted copy of a whole texture still dropped
    // onto the whole frame (a window-sized backdrop): its pixels go straight into the
    // frame from the pixel source, the texture is made at a later draw. False (nothing
    // drawn, the frame still to be cleared) otherwise.
    bool FirstDrawIntoFrame(TextureId texture, const engine::Affine& toScreen, Color tint, Rect uv);
    void SetMod(SDL_Texture* texture, Slot& slot, const uint8_t rgba[4]);
    void SetDrawBlend(bool blend);
    // The frame's clear, if it is still to come: done before the frame's first draw.
    void ClearFrame();
    bool recording() const { return recording_ && !target_; }
    void WriteRecording();
    // Before a draw: a target holding straight alpha is premultiplied again.
    void TouchTarget();
    // Converts the bound target's pixels in place (read, convert, upload).
    bool ConvertTarget(Slot& slot, bool toStraight);
    void LeaveTarget(const char* why);
    TextureId AddTexture(int width, int height, const void* argb);
    SDL_Texture* MakeTexture(int access, int width, int height);  // blend and scale mode set
    SDL_Texture* MakeStatic(int width, int height, const void* argb);
    // The texture of an id for drawing, its dropped pixels refilled first.
    SDL_Texture* Drawable(TextureId texture);

    SDL_Renderer* renderer_ = nullptr;
    void* surface_ = nullptr;  // SDL_Surface of the offscreen device, over frame_
    std::vector<uint8_t> frame_;  // its pixels (ours, so a frame can be handed over)
    SDL_Window* window_ = nullptr;  // the window of a device made ForWindow
    bool software_ = false;
    bool retain_ = false;
    std::unique_ptr<Batch> batch_;
    std::vector<Slot> textures_;          // id - 1 -> texture; ids are never reused
    std::function<void(TextureId)> refill_;
    PixelSource pixelSource_;
    TextureId target_;                    // the bound render target, empty: the frame
    std::vector<uint32_t> convert_;       // scratch of target conversions
    std::vector<QuadCopy> copies_;        // scratch of DrawAsCopies
    bool clearPending_ = false;           // the frame's clear waits for its first draw
    Color clearColor_;
    bool drawBlend_ = true;               // the renderer's draw blend mode is BLEND
    bool clipOn_ = false;
    std::unique_ptr<sdl::DrawList> record_;  // the frame being recorded
    std::filesystem::path recordDir_;
    bool recordNext_ = false, recording_ = false;
    std::vector<uint8_t> retained_;       // window devices: a copy taken before present
    int retainedW_ = 0, retainedH_ = 0;
    int geometryCalls_ = 0;
    int copyCalls_ = 0;
    int clearsFolded_ = 0;
    int liveTextures_ = 0;
    size_t textureBytes_ = 0;
};

}  // namespace present
