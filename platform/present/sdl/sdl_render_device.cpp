// SDL2 drawing device: rectangles as SDL copies, other triangles batched into
// SDL_RenderGeometry calls, textures in the renderer's fast 32-bit format, render
// targets and frame read-back.
#include "platform/present/sdl/sdl_render_device.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/engine/log.h"
#include "platform/present/graphics.h"
#include "platform/present/png_encode.h"
#include "platform/present/sdl/draw_list.h"
#include "platform/present/sdl/soft_blend.h"
#include "platform/present/sdl/sprite_copy.h"
#include "platform/present/sdl/triangle_split.h"

namespace present {

namespace {
// ARGB8888 is what the software renderer's surfaces use, so blits stay on SDL's fast
// same-format path; accelerated renderers take it too.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// Rounded to the nearest byte (halves up), without a call into libm: a few of these
// go with every sprite.
Uint8 ToByte(float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// std::nearbyint (halves to even) for |v| < 2^22, inline: adding 1.5 * 2^23 leaves no
// bits below the point, and taking it away again is exact.
float Nearest(float v) {
    if (!(std::fabs(v) < 4194304.f)) return v;
    constexpr float kShift = 12582912.f;
    return (v + kShift) - kShift;
}

constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};
constexpr uint8_t kNeutral[4] = {255, 255, 255, 255};

// The software renderer truncates its float rectangles to whole pixels (towards
// zero, so a sprite hanging off the left edge rounds the other way than one inside,
// and an edge computed as 21.99998 lands a pixel early). Rectangles go to it with
// their edges rounded to the nearest pixel instead, and other positions that are
// whole numbers but for float error become whole.
float Snap(float v) {
    const float r = Nearest(v);
    return std::fabs(v - r) < 1e-3f ? r : v;
}

// ARGB8888 pixels between premultiplied and straight alpha.
void Premultiply(std::vector<uint32_t>& pixels) {
    for (uint32_t& p : pixels) {
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        const uint32_t r = ((p >> 16 & 0xFF) * a + 127) / 255, g = ((p >> 8 & 0xFF) * a + 127) / 255,
                       b = ((p & 0xFF) * a + 127) / 255;
        p = a << 24 | r << 16 | g << 8 | b;
    }
}

void Unpremultiply(std::vector<uint32_t>& pixels) {
    for (uint32_t& p : pixels) {
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            p = 0;
            continue;
        }
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        p = a << 24 | un(p >> 16 & 0xFF) << 16 | un(p >> 8 & 0xFF) << 8 | un(p & 0xFF);
    }
}
}  // namespace

struct SdlRenderDevice::Batch {
    SDL_Texture* texture = nullptr;
    uint32_t id = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

struct SdlRenderDevice::QuadCopy {
    sdl::SpriteCopy copy;
    Color tint;
};

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, void* surface, bool software)
    : renderer_(renderer), surface_(surface), software_(software), batch_(std::make_unique<Batch>()) {
    batch_->vertices.reserve(4096);
    batch_->indices.reserve(6144);
    copies_.reserve(16);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // SDL queues draws until present unless a renderer is named (SDL_RENDER_DRIVER),
    // in case the program mixes in its own GL calls; this one never does.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    bool software = false;
    if (!r) {
        engine::Log::Warn("Render: no accelerated renderer ({}); using the software one", SDL_GetError());
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!r) {
        engine::Log::Error("Render: cannot create a renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0) software = software || (info.flags & SDL_RENDERER_SOFTWARE);
    std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice(r, nullptr, software));
    device->window_ = window;
    return device;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Offscreen(int width, int height) {
    width = std::max(1, width), height = std::max(1, height);
    // The surface draws into our buffer (zeroed, as SDL's own would be).
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        engine::Log::Error("Render: cannot create an offscreen surface: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        engine::Log::Error("Render: cannot create the software renderer: {}", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice(r, s, true));
    device->frame_ = std::move(pixels);  // the same buffer: a vector's move keeps it
    return device;
}

bool SdlRenderDevice::ResizeOffscreen(int width, int height) {
    auto* frame = static_cast<SDL_Surface*>(surface_);
    if (!frame || width <= 0 || height <= 0) return false;
    if (frame->w == width && frame->h == height) return true;
    if (target_) LeaveTarget("a resize");
    Flush();
    // The software renderer keeps drawing into the surface it was made with, and its
    // textures belong to it: the surface takes a new pixel buffer in place (same
    // format), and the renderer's viewport and clip are measured again.
    std::vector<uint8_t> fresh(size_t(width) * size_t(height) * 4);
    frame_.swap(fresh);
    frame->pixels = frame_.data();
    frame->w = width;
    frame->h = height;
    frame->pitch = width * 4;
    SDL_SetClipRect(frame, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return true;
}

SdlRenderDevice::~SdlRenderDevice() {
    // Still current: let the texture cache drop its textures while they exist.
    if (Graphics::device() == this) Graphics::SetDevice(nullptr);
    if (target_) SDL_SetRenderTarget(renderer_, nullptr);
    for (const Slot& slot : textures_)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
}

TextureId SdlRenderDevice::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return {};
    if (software_) {
        // Written into the texture's own rows (red and blue trade places on the way),
        // with no buffer between: text makes several of these in a first frame.
        const TextureId id = ReserveTexture(width, height);
        const bool made = RefillTextureWith(id, [&](uint32_t* rows, size_t pitch) -> std::optional<bool> {
            static_assert(std::endian::native == std::endian::little, "RGBA8 bytes read as words");
            uint32_t all = 0xFFFFFFFFu;
            for (int y = 0; y < height; ++y) {
                const uint8_t* __restrict from = rgba + size_t(y) * size_t(width) * 4;
                uint32_t* __restrict to = rows + size_t(y) * pitch;
                for (int x = 0; x < width; ++x) {
                    uint32_t p;
                    std::memcpy(&p, from + size_t(x) * 4, 4);
                    all &= to[x] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
                }
            }
            return (all >> 24) == 0xFF;
        });
        if (made) return id;
        DestroyTexture(id);
        return {};
    }
    std::vector<uint8_t> native(size_t(width) * size_t(height) * 4);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, kTextureFormat, native.data(),
                      width * 4);
    return AddTexture(width, height, native.data());
}

TextureId SdlRenderDevice::CreateTextureArgb(int width, int height, const uint32_t* argb) {
    if (width <= 0 || height <= 0 || !argb) return {};
    return AddTexture(width, height, argb);  // already the texture's format
}

SDL_Texture* SdlRenderDevice::MakeTexture(int access, int width, int height) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, kTextureFormat, access, width, height);
    if (!t) {
        engine::Log::Error("Render: cannot create a {}x{} texture: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // The software renderer only samples nearest; linear there would leave the fast path.
    SDL_SetTextureScaleMode(t, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* SdlRenderDevice::MakeStatic(int width, int height, const void* argb) {
    // On the software renderer, streaming: its pixels can be read for the blends done
    // here (a lock hands out the texture's own pixels, no copy).
    SDL_Texture* t = MakeTexture(software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (t) SDL_UpdateTexture(t, nullptr, argb, width * 4);
    return t;
}

namespace {
// Whether every one of `count` 0xAARRGGBB words has alpha 255.
bool AllOpaque(const void* argb, size_t count) {
    const auto* bytes = static_cast<const uint8_t*>(argb);
    // In runs of pixels, so art with a transparent edge (most of it) stops early.
    constexpr size_t kRun = 1024;
    for (size_t start = 0; start < count; start += kRun) {
        uint32_t all = 0xFFFFFFFFu;
        for (size_t i = start, end = std::min(count, start + kRun); i < end; ++i) {
            uint32_t p;
            std::memcpy(&p, bytes + i * 4, 4);
            all &= p;
        }
        if ((all >> 24) != 0xFF) return false;
    }
    return true;
}
}  // namespace

TextureId SdlRenderDevice::AddTexture(int width, int height, const void* argb) {
    SDL_Texture* t = MakeStatic(width, height, argb);
    if (!t) return {};
    textures_.push_back({.texture = t, .width = width, .height = height,
                         .opaque = software_ && AllOpaque(argb, size_t(width) * size_t(height))});
    ++liveTextures_;
    textureBytes_ += size_t(width) * size_t(height) * 4;
    return {uint32_t(textures_.size()), width, height};
}

TextureId SdlRenderDevice::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    SDL_Texture* t = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        engine::Log::Error("Render: cannot create a {}x{} render target: {}", width, height, SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // New target textures are not cleared on every renderer: clear it, then put back
    // whatever was bound (and its clip; SDL keeps the frame's by itself).
    Flush();
    SDL_Texture* bound = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    const bool clipped = bound && SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, bound);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
    clipOn_ = SDL_RenderIsClipEnabled(renderer_);
    textures_.push_back({.texture = t, .width = width, .height = height, .target = true});
    ++liveTextures_;
    textureBytes_ += size_t(width) * size_t(height) * 4;
    return {uint32_t(textures_.size()), width, height};
}

SdlRenderDevice::Slot* SdlRenderDevice::SlotOf(TextureId texture) {
    if (texture.id == 0 || texture.id > textures_.size()) return nullptr;
    Slot& slot = textures_[texture.id - 1];
    return slot.texture ? &slot : nullptr;
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
    if (texture.id && texture.id <= textures_.size() && textures_[texture.id - 1].dropped) {
        textures_[texture.id - 1] = {};  // gone for good: no refill
        return;
    }
    Slot* slot = SlotOf(texture);
    if (!slot) return;
    if (batch_->texture == slot->texture) Flush();
    if (target_ == texture) {
        // Its pixels are going: back to the frame without converting them.
        slot->drawn = false;
        LeaveTarget(nullptr);
    }
    SDL_DestroyTexture(slot->texture);
    textureBytes_ -= size_t(slot->width) * size_t(slot->height) * 4;
    *slot = {};
    --liveTextures_;
}

bool SdlRenderDevice::DropPixels(TextureId texture) {
    Slot* slot = SlotOf(texture);
    if (!slot || slot->target) return false;
    const int w = slot->width, h = slot->height;
    DestroyTexture(texture);
    Slot& empty = textures_[texture.id - 1];
    empty.width = w;
    empty.height = h;
    empty.dropped = true;
    return true;
}

TextureId SdlRenderDevice::ReserveTexture(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    textures_.push_back({.width = width, .height = height, .dropped = true});
    return {uint32_t(textures_.size()), width, height};
}

bool SdlRenderDevice::ResizeReserved(TextureId texture, int width, int height) {
    if (texture.id == 0 || texture.id > textures_.size() || width <= 0 || height <= 0) return false;
    Slot& slot = textures_[texture.id - 1];
    if (!slot.dropped || slot.texture) return false;
    slot.width = width;
    slot.height = height;
    return true;
}

bool SdlRenderDevice::RefillTexture(TextureId texture, const uint32_t* argb) {
    if (texture.id == 0 || texture.id > textures_.size() || !argb) return false;
    Slot& slot = textures_[texture.id - 1];
    if (!slot.dropped) return false;
    slot.texture = MakeStatic(slot.width, slot.height, argb);
    if (!slot.texture) return false;
    slot.dropped = false;
    slot.opaque = software_ && AllOpaque(argb, size_t(slot.width) * size_t(slot.height));
    ++liveTextures_;
    textureBytes_ += size_t(slot.width) * size_t(slot.height) * 4;
    return true;
}

bool SdlRenderDevice::RefillTextureWith(TextureId texture, const PixelFill& fill) {
    // A texture of the software renderer is a surface in memory that only SDL's blits
    // read: the rows are written into it, with no buffer between. Elsewhere the pixels
    // go to the GPU, through a buffer.
    if (!software_) return RenderDevice::RefillTextureWith(texture, fill);
    if (texture.id == 0 || texture.id > textures_.size()) return false;
    Slot& slot = textures_[texture.id - 1];
    if (!slot.dropped) return false;
    SDL_Texture* t = MakeTexture(SDL_TEXTUREACCESS_STREAMING, slot.width, slot.height);
    if (!t) return false;
    void* rows = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &rows, &pitch) != 0) {
        engine::Log::Error("Render: cannot write a {}x{} texture: {}", slot.width, slot.height, SDL_GetError());
        SDL_DestroyTexture(t);
        return false;
    }
    const std::optional<bool> opaque = fill(static_cast<uint32_t*>(rows), size_t(pitch) / 4);
    SDL_UnlockTexture(t);
    if (!opaque) {
        SDL_DestroyTexture(t);
        return false;
    }
    slot.opaque = *opaque;
    slot.texture = t;
    slot.dropped = false;
    ++liveTextures_;
    textureBytes_ += size_t(slot.width) * size_t(slot.height) * 4;
    return true;
}

SDL_Texture* SdlRenderDevice::Drawable(TextureId texture) {
    if (texture.id == 0 || texture.id > textures_.size()) return nullptr;
    if (textures_[texture.id - 1].dropped && refill_) refill_(texture);
    return textures_[texture.id - 1].texture;
}

SDL_Texture* SdlRenderDevice::native(TextureId texture) const {
    if (texture.id == 0 || texture.id > textures_.size()) return nullptr;
    return textures_[texture.id - 1].texture;
}

void SdlRenderDevice::SetRenderTarget(TextureId target) {
    if (target == target_) return;
    Slot* slot = SlotOf(target);
    if (target && (!slot || !slot->target)) {
        engine::Log::Error("Render: texture {} is not a render target of this device (made by CreateRenderTarget?)",
                           target.id);
        return;
    }
    Flush();
    LeaveTarget(nullptr);
    if (!slot) return;
    SDL_SetRenderTarget(renderer_, slot->texture);
    clipOn_ = false;  // a target starts without a clip
    target_ = {target.id, slot->width, slot->height};
    slot->drawn = false;
}

void SdlRenderDevice::LeaveTarget(const char* why) {
    if (!target_) return;
    Flush();
    if (why)
        engine::Log::Error("Render: render target {} still set at {}; did you forget SetRenderTarget({{}})?",
                           target_.id, why);
    Slot* slot = SlotOf(target_);
    if (slot && slot->drawn) ConvertTarget(*slot, true);
    SDL_SetRenderTarget(renderer_, nullptr);
    target_ = {};
    clipOn_ = SDL_RenderIsClipEnabled(renderer_);  // the frame's clip is back
}

bool SdlRenderDevice::ConvertTarget(Slot& slot, bool toStraight) {
    const int pitch = slot.width * 4;
    convert_.resize(size_t(slot.width) * size_t(slot.height));
    if (SDL_RenderReadPixels(renderer_, nullptr, kTextureFormat, convert_.data(), pitch) != 0) {
        engine::Log::Error("Render: cannot read render target back: {}", SDL_GetError());
        return false;
    }
    if (toStraight) Unpremultiply(convert_);
    else Premultiply(convert_);
    SDL_UpdateTexture(slot.texture, nullptr, convert_.data(), pitch);
    slot.straight = toStraight;
    slot.drawn = !toStraight;
    return true;
}

void SdlRenderDevice::TouchTarget() {
    if (!target_) return;
    Slot* slot = SlotOf(target_);
    if (!slot || slot->drawn) return;
    if (slot->straight) ConvertTarget(*slot, false);
    slot->drawn = true;
}

void SdlRenderDevice::ClearTarget(Color c) {
    Flush();
    if (Slot* slot = target_ ? SlotOf(target_) : nullptr) {
        // Overwritten whole: no conversion of the old pixels; the new ones premultiplied.
        slot->straight = false;
        slot->drawn = true;
        c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    } else {
        clearPending_ = false;  // this is the frame's clear
    }
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(renderer_);
    if (recording()) record_->calls.push_back({.kind = sdl::DrawCall::Kind::Clear, .rgba = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}});
}

void SdlRenderDevice::BeginFrame(Color clear) {
    LeaveTarget("the start of a frame");
    geometryCalls_ = 0;
    copyCalls_ = 0;
    batch_->vertices.clear();
    batch_->indices.clear();
    SetClip(std::nullopt);
    clearPending_ = true;
    clearColor_ = clear;
    recording_ = recordNext_;
    recordNext_ = false;
    if (recording_) {
        const Vector2 size = outputSize();
        record_->Reset(int(size.x), int(size.y));
    }
}

void SdlRenderDevice::ClearFrame() {
    if (!clearPending_ || target_) return;
    clearPending_ = false;
    const Color& c = clearColor_;
    const uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    SDL_SetRenderDrawColor(renderer_, rgba[0], rgba[1], rgba[2], rgba[3]);
    SDL_RenderClear(renderer_);
    if (recording()) record_->calls.push_back({.kind = sdl::DrawCall::Kind::Clear, .rgba = {rgba[0], rgba[1], rgba[2], rgba[3]}});
}

void SdlRenderDevice::DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                                   std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* t = Drawable(texture);
    // A destroyed or foreign texture draws nothing rather than a flat rectangle.
    if (texture.id != 0 && !t) return;
    if (texture == target_ && texture) {
        engine::Log::Error("Render: render target {} drawn into itself; set another target first", texture.id);
        return;
    }
    TouchTarget();
    if (sdl::IsQuadList(vertices, indices) && DrawAsCopies(texture, t, vertices)) return;

    std::array<Vertex, 4> rounded;
    if (software_ && vertices.size() == 4) {
        // An upright rectangle left to the triangles gets whole-pixel corners as
        // copies do (SDL's software renderer turns it into a copy by itself).
        for (size_t i = 0; i < 4; ++i) {
            rounded[i] = vertices[i];
            rounded[i].pos = {Snap(vertices[i].pos.x), Snap(vertices[i].pos.y)};
        }
        sdl::SpriteCopy copy;
        if (sdl::AsSpriteCopy(rounded, indices, std::max(1, texture.width), std::max(1, texture.height), copy) &&
            copy.plain) {
            for (Vertex& v : rounded) v.pos = {Nearest(v.pos.x), Nearest(v.pos.y)};
            vertices = rounded;
        }
    }
    Batch& b = *batch_;
    if (t != b.texture && !b.indices.empty()) Flush();
    // Triangles take their tint from the vertices: the texture's mods stay neutral.
    if (Slot* slot = t ? SlotOf(texture) : nullptr) SetMod(t, *slot, kNeutral);
    b.texture = t;
    b.id = texture.id;
    const int base = int(b.vertices.size());
    for (const Vertex& v : vertices)
        b.vertices.push_back({{software_ ? Snap(v.pos.x) : v.pos.x, software_ ? Snap(v.pos.y) : v.pos.y},
                              {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                              // SDL's software renderer drops a whole triangle whose uv
                              // strays past the texture by a rounding error.
                              {std::clamp(v.uv.x, 0.f, 1.f), std::clamp(v.uv.y, 0.f, 1.f)}});
    for (int i : indices) b.indices.push_back(base + i);
}

void SdlRenderDevice::DrawQuad(TextureId texture, const engine::Affine& m, Color tint, Rect uv) {
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    if (!texture || texture == target_ || m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0) || !(u1 > u0) ||
        !(v1 > v0) || u0 < 0 || v0 < 0 || u1 > 1 || v1 > 1)
        return RenderDevice::DrawQuad(texture, m, tint, uv);
    if (FirstDrawIntoFrame(texture, m, tint, uv)) return;
    SDL_Texture* t = Drawable(texture);
    Slot* slot = t ? SlotOf(texture) : nullptr;
    if (!slot) return;  // destroyed or foreign: nothing, as DrawGeometry draws
    // The corners as the vertices would have them (the top left and the bottom right).
    sdl::SpriteCopy copy;
    copy.src = {u0 * float(slot->width), v0 * float(slot->height), (u1 - u0) * float(slot->width),
                (v1 - v0) * float(slot->height)};
    if (!sdl::OnWholeTexels(copy.src)) return RenderDevice::DrawQuad(texture, m, tint, uv);
    float x0 = m.tx, y0 = m.ty, x1 = m.a + m.tx, y1 = m.d + m.ty;
    if (software_) x0 = Snap(x0), y0 = Snap(y0), x1 = Snap(x1), y1 = Snap(y1);
    copy.dst = {x0, y0, x1 - x0, y1 - y0};
    copy.plain = copy.wholeTexels = true;
    TouchTarget();
    DrawCopy(t, *slot, copy, tint);
}

bool SdlRenderDevice::DrawAsCopies(TextureId texture, SDL_Texture* t, std::span<const Vertex> vertices) {
    int tw = texture.width, th = texture.height;
    if (t && (tw <= 0 || th <= 0)) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    copies_.clear();
    for (size_t i = 0; i < vertices.size(); i += 4) {
        std::array<Vertex, 4> q;
        for (size_t k = 0; k < 4; ++k) {
            q[k] = vertices[i + k];
            if (software_) q[k].pos = {Snap(q[k].pos.x), Snap(q[k].pos.y)};
        }
        QuadCopy c{.tint = q[0].color};
        if (!sdl::AsSpriteCopy(q, kQuadIndices, std::max(1, tw), std::max(1, th), c.copy)) return false;
        // An SDL copy's source is whole texels. The software renderer rounds the source
        // of its turned copies anyway (and its triangles are far slower), so those go.
        if (t && !c.copy.wholeTexels && (c.copy.plain || !software_)) return false;
        if (!t && !c.copy.plain) return false;  // a turned fill: triangles
        copies_.push_back(c);
    }
    Slot* slot = t ? SlotOf(texture) : nullptr;
    for (const QuadCopy& c : copies_) {
        if (slot) DrawCopy(t, *slot, c.copy, c.tint);
        else DrawFill(c.copy.dst, c.tint);
    }
    return true;
}

void SdlRenderDevice::SetMod(SDL_Texture* t, Slot& slot, const uint8_t rgba[4]) {
    if (slot.mod[0] != rgba[0] || slot.mod[1] != rgba[1] || slot.mod[2] != rgba[2])
        SDL_SetTextureColorMod(t, rgba[0], rgba[1], rgba[2]);
    if (slot.mod[3] != rgba[3]) SDL_SetTextureAlphaMod(t, rgba[3]);
    std::copy(rgba, rgba + 4, slot.mod);
}

void SdlRenderDevice::SetDrawBlend(bool blend) {
    if (blend == drawBlend_) return;
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    drawBlend_ = blend;
}

void SdlRenderDevice::DrawCopy(SDL_Texture* t, Slot& slot, const sdl::SpriteCopy& copy, Color tint) {
    Flush();
    ClearFrame();
    const uint8_t mod[4] = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    SetMod(t, slot, mod);
    // Texels are not negative: adding a half and truncating rounds them.
    const SDL_Rect src{int(copy.src.x + 0.5f), int(copy.src.y + 0.5f), int(copy.src.width + 0.5f),
                       int(copy.src.height + 0.5f)};
    SDL_FRect dst{copy.dst.x, copy.dst.y, copy.dst.width, copy.dst.height};
    if (software_) {
        // Edges to whole pixels (see Snap); it turns about the rectangle's centre.
        const float x0 = Nearest(copy.dst.x), y0 = Nearest(copy.dst.y);
        dst = {x0, y0, Nearest(copy.dst.x + copy.dst.width) - x0, Nearest(copy.dst.y + copy.dst.height) - y0};
    }
    const int flip = (copy.flipH ? SDL_FLIP_HORIZONTAL : 0) | (copy.flipV ? SDL_FLIP_VERTICAL : 0);
    const bool overwrite = copy.angle == 0 && flip == 0 && slot.opaque && mod[3] == 255;
    if (copy.angle == 0 && flip == 0 && CopyHere(t, slot, src, dst, mod, !overwrite)) {
        // Drawn here, as SDL would have drawn it.
    } else if (overwrite) {
        // Opaque pixels at full alpha blend to themselves: the software renderer's copy
        // without blending draws the same pixels, several times faster. (SDL takes the
        // blend mode with the queued copy.)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(renderer_, t, &src, &dst);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    } else if (copy.angle == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, t, &src, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, t, &src, &dst, copy.angle, nullptr, SDL_RendererFlip(flip));
    }
    ++copyCalls_;
    if (recording())
        record_->calls.push_back({.kind = sdl::DrawCall::Kind::Copy,
                                  .texture = uint32_t(&slot - textures_.data()) + 1,
                                  .src = {src.x, src.y, src.w, src.h},
                                  .dst = {dst.x, dst.y, dst.w, dst.h},
                                  .rgba = {mod[0], mod[1], mod[2], mod[3]},
                                  .angle = copy.angle,
                                  .flip = flip,
                                  .blend = !overwrite});
}

void SdlRenderDevice::DrawFill(Rect r, Color c) {
    Flush();
    SDL_FRect rect{r.x, r.y, r.width, r.height};
    if (software_) {
        const float x0 = Nearest(r.x), y0 = Nearest(r.y);
        rect = {x0, y0, Nearest(r.x + r.width) - x0, Nearest(r.y + r.height) - y0};
    }
    const bool opaque = c.a >= 1;
    const Vector2 out = outputSize();
    if (clearPending_ && !target_ && opaque && !clipOn_ && rect.x <= 0 && rect.y <= 0 &&
        rect.x + rect.w >= out.x && rect.y + rect.h >= out.y) {
        // The whole frame in one colour first: that is the clear (made with the next
        // draw, which may cover the whole frame itself).
        clearColor_ = c;
        ++clearsFolded_;
        return;
    }
    ClearFrame();
    const uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), opaque ? Uint8(255) : ToByte(c.a)};
    if (opaque || !BlendFillHere(rect, rgba)) {
        // An opaque rectangle overwrites: no blending.
        SetDrawBlend(!opaque);
        SDL_SetRenderDrawColor(renderer_, rgba[0], rgba[1], rgba[2], rgba[3]);
        SDL_RenderFillRectF(renderer_, &rect);
    }
    ++copyCalls_;
    if (recording())
        record_->calls.push_back({.kind = sdl::DrawCall::Kind::Fill,
                                  .dst = {rect.x, rect.y, rect.w, rect.h},
                                  .rgba = {rgba[0], rgba[1], rgba[2], rgba[3]},
                                  .blend = !opaque});
}

bool SdlRenderDevice::FrameHere(sdl::PixelRows& frame, sdl::PixelRect& clip) {
    if (!software_ || target_ || (!surface_ && !window_)) return false;
    // A window's surface is the one SDL fetches again for its software renderer after
    // a resize: asked for once what SDL queued is drawn.
    if (!surface_) SDL_RenderFlush(renderer_);
    auto* s = surface_ ? static_cast<SDL_Surface*>(surface_) : SDL_GetWindowSurface(window_);
    // A window's surface has no alpha (XRGB8888): SDL's blends give its colour the
    // same values as with alpha, and nothing reads its fourth byte.
    if (!s || (s->format->format != SDL_PIXELFORMAT_ARGB8888 &&
               !(!surface_ && s->format->format == SDL_PIXELFORMAT_RGB888)))
        return false;
    clip = {0, 0, s->w, s->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect r{}, bounds{0, 0, s->w, s->h};
        SDL_RenderGetClipRect(renderer_, &r);
        if (!SDL_IntersectRect(&r, &bounds, &r)) return false;
        clip = {r.x, r.y, r.w, r.h};
    }
    SDL_RenderFlush(renderer_);  // what SDL queued is drawn first
    frame = {static_cast<uint8_t*>(s->pixels), s->pitch};
    return true;
}

bool SdlRenderDevice::FirstDrawIntoFrame(TextureId texture, const engine::Affine& m, Color tint, Rect uv) {
    if (!clearPending_ || !pixelSource_ || target_ || clipOn_ || recording() || texture.id == 0 ||
        texture.id > textures_.size())
        return false;
    Slot& slot = textures_[texture.id - 1];
    const Vector2 out = outputSize();
    // Once: a texture drawn again is made (reading it into every frame costs more).
    if (!slot.dropped || slot.sourced || slot.target || float(slot.width) != out.x || float(slot.height) != out.y ||
        uv.x != 0 || uv.y != 0 || uv.width != 1 || uv.height != 1 || ToByte(tint.r) != 255 ||
        ToByte(tint.g) != 255 || ToByte(tint.b) != 255 || ToByte(tint.a) != 255)
        return false;
    // The copy's corners as DrawQuad and DrawCopy would round them: the frame's.
    const float x0 = Nearest(Snap(m.tx)), y0 = Nearest(Snap(m.ty));
    if (x0 != 0 || y0 != 0 || Nearest(Snap(m.a + m.tx)) != out.x || Nearest(Snap(m.d + m.ty)) != out.y) return false;
    sdl::PixelRows frame;
    sdl::PixelRect clip;
    if (!FrameHere(frame, clip) || frame.pitch != slot.width * 4) return false;
    // Opaque pixels copied unblended are the frame SDL would draw. Anything else (or
    // nothing read) is covered by the clear and the copy as usual.
    const std::optional<bool> opaque =
        pixelSource_(texture, reinterpret_cast<uint32_t*>(frame.pixels), size_t(slot.width));
    slot.sourced = true;
    if (!opaque || !*opaque) return false;
    clearPending_ = false;
    ++copyCalls_;
    return true;
}

bool SdlRenderDevice::CopyHere(SDL_Texture* t, const Slot& slot, const SDL_Rect& src, const SDL_FRect& dst,
                               const uint8_t mod[4], bool blend) {
    // SDL takes whole pixels of the rectangle, truncated.
    const sdl::PixelRect to{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    if (!software_ || (to.w == src.w && to.h == src.h) || src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 ||
        src.x + src.w > slot.width || src.y + src.h > slot.height || to.w <= 0 || to.h <= 0 || src.w > 0xFFFF ||
        src.h > 0xFFFF || to.w > 0xFFFF || to.h > 0xFFFF || int64_t(to.w) * to.h > (int64_t(1) << 26))
        return false;
    sdl::PixelRows frame;
    sdl::PixelRect clip;
    if (!FrameHere(frame, clip)) return false;
    const Vector2 size = outputSize();
    // Across the frame's edge SDL scales into a stand-in and blends that; within it,
    // it scales straight in, but its own clipping there moves the texels: only copies
    // it draws whole.
    const bool crossesEdge = to.x < 0 || to.y < 0 || to.x + to.w > int(size.x) || to.y + to.h > int(size.y);
    if (!crossesEdge &&
        (to.x < clip.x || to.y < clip.y || to.x + to.w > clip.x + clip.w || to.y + to.h > clip.y + clip.h))
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    SDL_UnlockTexture(t);  // the software renderer's texture keeps its pixels where they are
    const sdl::PixelRows texture{static_cast<uint8_t*>(pixels), pitch};
    const sdl::PixelRect from{src.x, src.y, src.w, src.h};
    if (!blend) sdl::OpaqueScaledCopy(texture, from, frame, to, clip, mod);
    else if (crossesEdge) sdl::BlendStretchedCopy(texture, from, frame, to, clip, mod);
    else sdl::BlendScaledCopy(texture, from, frame, to, mod);
    return true;
}

bool SdlRenderDevice::BlendFillHere(const SDL_FRect& rect, const uint8_t rgba[4]) {
    const SDL_Rect r{int(rect.x), int(rect.y), int(rect.w), int(rect.h)};
    sdl::PixelRows frame;
    sdl::PixelRect clip;
    if (!software_ || r.w <= 0 || r.h <= 0 || !FrameHere(frame, clip)) return false;
    const SDL_Rect within{clip.x, clip.y, clip.w, clip.h};
    SDL_Rect part{};
    if (SDL_IntersectRect(&r, &within, &part)) sdl::BlendFill(frame, {part.x, part.y, part.w, part.h}, rgba);
    return true;
}

void SdlRenderDevice::Flush() {
    Batch& b = *batch_;
    if (!b.indices.empty()) {
        ClearFrame();
        SetDrawBlend(true);  // untextured triangles blend with the draw blend mode
        if (software_) {
            int tw = 0, th = 0;
            if (b.texture) SDL_QueryTexture(b.texture, nullptr, nullptr, &tw, &th);
            sdl::SplitLargeTriangles(b.vertices, b.indices, tw, th);
        }
        SDL_RenderGeometry(renderer_, b.texture, b.vertices.data(), int(b.vertices.size()), b.indices.data(),
                           int(b.indices.size()));
        ++geometryCalls_;
        if (recording()) {
            std::vector<sdl::DrawList::Point> points;
            points.reserve(b.vertices.size());
            for (const SDL_Vertex& v : b.vertices)
                points.push_back({v.position.x, v.position.y, v.color.r, v.color.g, v.color.b, v.color.a,
                                  v.tex_coord.x, v.tex_coord.y});
            record_->AddGeometry(b.texture ? b.id : 0, points, b.indices);
        }
    }
    b.vertices.clear();
    b.indices.clear();
}

void SdlRenderDevice::SetClip(std::optional<Rect> screen) {
    Flush();
    if (!screen) {
        if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
        if (recording()) record_->calls.push_back({.kind = sdl::DrawCall::Kind::Clip});
        return;
    }
    // Whole pixels covering the rectangle's interior.
    int x0 = int(std::lround(screen->x)), y0 = int(std::lround(screen->y));
    int x1 = int(std::lround(screen->x + screen->width)), y1 = int(std::lround(screen->y + screen->height));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &r);
    clipOn_ = true;
    if (recording()) record_->calls.push_back({.kind = sdl::DrawCall::Kind::Clip, .src = {r.x, r.y, r.w, r.h}, .clipOn = true});
}

void SdlRenderDevice::EndFrame() {
    LeaveTarget("the end of a frame");
    Flush();
    ClearFrame();  // a frame with nothing drawn shows its clear colour
    if (retain_ && !surface_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        retained_.resize(size_t(w) * size_t(h) * 4);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, retained_.data(), w * 4) == 0) {
            retainedW_ = w;
            retainedH_ = h;
        } else {
            retainedW_ = retainedH_ = 0;
        }
    }
    SDL_RenderPresent(renderer_);
    if (recording_) WriteRecording();
}

void SdlRenderDevice::RecordNextFrame(std::filesystem::path dir) {
    if (!record_) record_ = std::make_unique<sdl::DrawList>();
    recordDir_ = std::move(dir);
    recordNext_ = true;
}

void SdlRenderDevice::WriteRecording() {
    recording_ = false;
    record_->Write(recordDir_, [this](uint32_t id, std::vector<uint32_t>& argb, int& w, int& h) {
        const Slot* slot = id && id <= textures_.size() ? &textures_[id - 1] : nullptr;
        if (!slot || !ReadTexture({id, slot->width, slot->height}, argb)) return false;
        w = slot->width, h = slot->height;
        return true;
    });
}

bool SdlRenderDevice::ReadTexture(TextureId texture, std::vector<uint32_t>& argb) {
    Slot* slot = SlotOf(texture);
    if (!slot || target_) return false;
    Flush();
    // Copied unblended and untinted into a scratch target of its size, and read back.
    SDL_Texture* scratch =
        SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, slot->width, slot->height);
    if (!scratch) return false;
    SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(slot->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(slot->texture, 255);
    SDL_SetRenderTarget(renderer_, scratch);
    SDL_RenderCopy(renderer_, slot->texture, nullptr, nullptr);
    argb.resize(size_t(slot->width) * size_t(slot->height));
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, kTextureFormat, argb.data(), slot->width * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
    std::copy(kNeutral, kNeutral + 4, slot->mod);
    SDL_DestroyTexture(scratch);
    clipOn_ = SDL_RenderIsClipEnabled(renderer_);
    return ok;
}

Vector2 SdlRenderDevice::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

bool SdlRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!surface_) {
        if (retainedW_ == 0) return false;
        rgba = retained_;
        width = retainedW_;
        height = retainedH_;
        return true;
    }
    // The offscreen surface keeps the last frame after present.
    auto* s = static_cast<SDL_Surface*>(surface_);
    width = s->w;
    height = s->h;
    rgba.resize(size_t(width) * size_t(height) * 4);
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_BYTEORDER != SDL_LIL_ENDIAN)
        return SDL_ConvertPixels(width, height, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32,
                                 rgba.data(), width * 4) == 0;
    for (int y = 0; y < height; ++y)
        ArgbWordsToRgba(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                        rgba.data() + size_t(y) * size_t(width) * 4, width);
    return true;
}

bool SdlRenderDevice::TakeFrame(std::vector<uint8_t>& pixels, int& width, int& height, bool& argbWords) {
    auto* s = static_cast<SDL_Surface*>(surface_);
    // A retained frame is read back after this: it keeps its pixels.
    if (retain_ || !s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->pixels != frame_.data())
        return ReadFrame(pixels, width, height, argbWords);
    width = s->w;
    height = s->h;
    argbWords = true;
    // The next frame is drawn whole (its clear first) into the buffer given for this one.
    pixels.resize(frame_.size());
    pixels.swap(frame_);
    s->pixels = frame_.data();
    return true;
}

bool SdlRenderDevice::ReadFrame(std::vector<uint8_t>& pixels, int& width, int& height, bool& argbWords) {
    auto* s = static_cast<SDL_Surface*>(surface_);
    argbWords = s && s->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (!argbWords) return ReadPixels(pixels, width, height);
    width = s->w;
    height = s->h;
    const size_t row = size_t(width) * 4;
    pixels.resize(row * size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + size_t(y) * row, static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), row);
    return true;
}

}  // namespace present
