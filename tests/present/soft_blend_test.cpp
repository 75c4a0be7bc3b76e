// Our scaled blended copies and blended fills draw exactly the pixels SDL's software
// renderer draws, for random art (clear, opaque and partly clear texels), sizes
// (up and down, a pixel wide), mods and fill colours; on a frame with alpha (offscreen)
// and on one without (a window's XRGB surface), where the colour is what counts.
#include "platform/present/sdl/soft_blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace present::sdl {
namespace {

constexpr int kW = 160, kH = 120;

// Both formats hold red, green and blue in the same bits, so the same random words fill either;
// only the first has an alpha mask.
constexpr Uint32 kFrameFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};

struct Frame {
    explicit Frame(Uint32 format) : surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format)) {}
    SDL_Surface* surface;
    // Initialised after surface because it is declared after it; swapping the two members would
    // hand SDL an unset pointer.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Frame() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    PixelRows rows() const { return {static_cast<uint8_t*>(surface->pixels), surface->pitch}; }
};

// A quarter of the texels get alpha 0, a quarter 255 and half a random alpha. Clear texels keep a
// random colour, so a blend that let it leak into the frame would show as a mismatch.
uint32_t RandomTexel(std::mt19937& rng) {
    const uint32_t colour = rng() & 0xFFFFFFu;
    switch (rng() % 4) {
        case 0: return colour;  // clear
        case 1: return 0xFF000000u | colour;
        default: return uint32_t(rng() % 256) << 24 | colour;
    }
}

void Fill(Frame& f, std::mt19937& rng) {
    for (int y = 0; y < kH; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(f.surface->pixels) + y * f.surface->pitch);
        for (int x = 0; x < kW; ++x) row[x] = RandomTexel(rng);
    }
}

// Art of random texels (`texel` makes each) as an SDL texture and as rows of ours.
struct Art {
    // The same texels go to the SDL texture and stay in `pixels`, which rows() hands to our
    // blenders, so both sides read identical art.
    template <class Texel>
    Art(Frame& f, int w, int h, SDL_BlendMode mode, Texel texel) : w(w), h(h), pixels(size_t(w) * h) {
        for (uint32_t& p : pixels) p = texel();
        texture = SDL_CreateTexture(f.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(texture, mode);
    }
    // Each Art is declared after its Frame and so dies before it; the renderer would otherwise
    // free its textures first and leave this pointer dangling.
    ~Art() { SDL_DestroyTexture(texture); }
    PixelRows rows() { return {reinterpret_cast<uint8_t*>(pixels.data()), w * 4}; }
    // A random source rectangle inside the art, at least a pixel.
    PixelRect RandomSource(std::mt19937& rng) const {
        // The corner lies inside the art, so w - src.x is at least 1 and the modulo below never
        // divides by zero. With w 64 and x 60 the width comes out as 1 to 4.
        PixelRect src{int(rng() % uint32_t(w)), int(rng() % uint32_t(h)), 0, 0};
        src.w = 1 + int(rng() % uint32_t(w - src.x));
        src.h = 1 + int(rng() % uint32_t(h - src.y));
        return src;
    }
    // SDL's copy of `src` to `dst` with the mods (the alpha mod is left alone when
    // the art is drawn without blending).
    void SdlCopy(Frame& f, PixelRect src, PixelRect dst, const uint8_t mod[4], bool alpha = true) {
        // The texture keeps its mods from copy to copy, so a plain case must set 255 again to undo
        // the last tint.
        SDL_SetTextureColorMod(texture, mod[0], mod[1], mod[2]);
        if (alpha) SDL_SetTextureAlphaMod(texture, mod[3]);
        const SDL_Rect s{src.x, src.y, src.w, src.h};
        const SDL_FRect d{float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
        SDL_RenderCopyF(f.renderer, texture, &s, &d);
    }
    int w, h;
    std::vector<uint32_t> pixels;
    SDL_Texture* texture = nullptr;
};

// A destination that may hang off any side of the frame, now and then past both.
PixelRect RandomOverhangingRect(std::mt19937& rng) {
    // x runs from -50 to 169 and the width from 1 to 200: x -20 with width 190 passes both sides,
    // and x 165 misses the frame altogether. The cast to int comes before the subtraction, which
    // would wrap around on an unsigned value.
    return {int(rng() % (kW + 60)) - 50, int(rng() % (kH + 60)) - 50, 1 + int(rng() % (kW + 40)),
            1 + int(rng() % (kH + 40))};
}

std::string Describe(const char* what, int i, PixelRect dst, const uint8_t mod[4]) {
    return std::string(what) + " " + std::to_string(i) + " to " + std::to_string(dst.x) + "," +
           std::to_string(dst.y) + " " + std::to_string(dst.w) + "x" + std::to_string(dst.h) + " mod " +
           std::to_string(mod[0]) + "," + std::to_string(mod[3]);
}

// Draws with SDL into `f`, with ours into a copy of its pixels, and compares.
template <class Sdl, class Ours>
void ExpectSame(Frame& f, Sdl sdl, Ours ours, const std::string& what) {
    // Taken before SDL draws, because SDL writes into the frame itself and our drawing has to
    // start from the same pixels.
    std::vector<uint8_t> before(size_t(f.surface->pitch) * kH);
    std::memcpy(before.data(), f.surface->pixels, before.size());
    sdl();
    // SDL may queue draw calls; without the flush the surface could still hold the old pixels when
    // it is compared.
    SDL_RenderFlush(f.renderer);
    std::vector<uint8_t> mine = before;
    ours(PixelRows{mine.data(), f.surface->pitch});
    // Without alpha in the frame, its fourth byte is nobody's.
    const uint32_t shown = f.surface->format->Amask ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (size_t i = 0; i < mine.size(); i += 4) {
        uint32_t a, b;
        std::memcpy(&a, mine.data() + i, 4);
        std::memcpy(&b, static_cast<const uint8_t*>(f.surface->pixels) + i, 4);
        // A failed assertion leaves only this function, so a case reports its first wrong pixel
        // and the caller goes on with the next case. Rows are 160 pixels: pixel 330 is x 10, y 2.
        ASSERT_EQ(a & shown, b & shown) << what << ", " << SDL_GetPixelFormatName(f.surface->format->format)
                                        << ", pixel " << i / 4;
    }
}

void ScaledCopiesMatchSdl(Uint32 format) {
    Frame f(format);
    std::mt19937 rng(7);
    Art art(f, 64, 48, SDL_BLENDMODE_BLEND, [&] { return RandomTexel(rng); });
    for (int i = 0; i < 400; ++i) {
        Fill(f, rng);
        const PixelRect src = art.RandomSource(rng);
        PixelRect dst{int(rng() % kW), int(rng() % kH), 0, 0};
        // Reaches the right edge at most: from x 150 the width is 1 to 10. BlendScaledCopy gets no
        // visible rectangle, so its destination stays inside the frame.
        dst.w = 1 + int(rng() % uint32_t(kW - dst.x));
        dst.h = 1 + int(rng() % uint32_t(kH - dst.y));
        if (dst.w == src.w && dst.h == src.h) continue;  // unscaled copies stay SDL's
        uint8_t mod[4] = {255, 255, 255, 255};
        if (i % 3 == 1) mod[3] = uint8_t(rng() % 256);
        if (i % 3 == 2) mod[0] = uint8_t(rng() % 256), mod[1] = uint8_t(rng() % 256), mod[2] = uint8_t(rng() % 256);
        if (i % 7 == 0) {  // a clip around the copy changes nothing
            // Starts halfway to the copy's corner and runs to the frame's far edges, so it holds
            // the whole copy: for dst.x 50 it spans 25 to 160.
            const SDL_Rect clip{dst.x / 2, dst.y / 2, kW - dst.x / 2, kH - dst.y / 2};
            SDL_RenderSetClipRect(f.renderer, &clip);
        } else {
            SDL_RenderSetClipRect(f.renderer, nullptr);
        }
        ExpectSame(
            f, [&] { art.SdlCopy(f, src, dst, mod); },
            [&](PixelRows frame) { BlendScaledCopy(art.rows(), src, frame, dst, mod); },
            Describe("copy", i, dst, mod) + " from " + std::to_string(src.w) + "x" + std::to_string(src.h));
    }
}

void StretchedCopiesMatchSdl(Uint32 format) {
    Frame f(format);
    std::mt19937 rng(5);
    Art art(f, 40, 30, SDL_BLENDMODE_BLEND, [&] { return RandomTexel(rng); });
    for (int i = 0; i < 300; ++i) {
        Fill(f, rng);
        const PixelRect src = art.RandomSource(rng);
        const PixelRect dst = RandomOverhangingRect(rng);
        // Ending exactly on the edge does not count: x 100 with width 60 stops at 160.
        const bool crosses = dst.x < 0 || dst.y < 0 || dst.x + dst.w > kW || dst.y + dst.h > kH;
        if (!crosses || (dst.w == src.w && dst.h == src.h)) continue;
        uint8_t mod[4] = {255, 255, 255, 255};
        if (i % 3 == 1) mod[3] = uint8_t(rng() % 256);
        if (i % 3 == 2) mod[0] = uint8_t(rng() % 256), mod[2] = uint8_t(rng() % 256);
        PixelRect visible{0, 0, kW, kH};
        // Every fifth case narrows the drawing. The right edge is at most 39 + 119 = 158 and the
        // bottom 29 + 89 = 118, so the clip stays within the frame.
        if (i % 5 == 0) visible = {int(rng() % 40), int(rng() % 30), 60 + int(rng() % 60), 50 + int(rng() % 40)};
        const SDL_Rect clip{visible.x, visible.y, visible.w, visible.h};
        SDL_RenderSetClipRect(f.renderer, i % 5 == 0 ? &clip : nullptr);
        ExpectSame(
            f, [&] { art.SdlCopy(f, src, dst, mod); },
            [&](PixelRows frame) { BlendStretchedCopy(art.rows(), src, frame, dst, visible, mod); },
            Describe("copy", i, dst, mod));
    }
}

// Opaque art without blending, within the frame (inside its clip) and across its edge.
void OpaqueCopiesMatchSdl(Uint32 format) {
    Frame f(format);
    std::mt19937 rng(3);
    Art art(f, 48, 36, SDL_BLENDMODE_NONE, [&] { return 0xFF000000u | (rng() & 0xFFFFFFu); });
    for (int i = 0; i < 300; ++i) {
        Fill(f, rng);
        const PixelRect src = art.RandomSource(rng);
        const PixelRect dst = RandomOverhangingRect(rng);
        if (dst.w == src.w && dst.h == src.h) continue;
        // Copies inside the frame are tested too; crossing only decides whether a narrower clip is
        // tried, so a copy within the frame always has the whole frame visible.
        const bool crosses = dst.x < 0 || dst.y < 0 || dst.x + dst.w > kW || dst.y + dst.h > kH;
        uint8_t mod[4] = {255, 255, 255, 255};
        if (i % 2) mod[0] = uint8_t(rng() % 256), mod[1] = uint8_t(rng() % 256);
        PixelRect visible{0, 0, kW, kH};
        if (crosses && i % 5 == 0) visible = {int(rng() % 40), int(rng() % 30), 60 + int(rng() % 60), 50 + int(rng() % 40)};
        const SDL_Rect clip{visible.x, visible.y, visible.w, visible.h};
        SDL_RenderSetClipRect(f.renderer, crosses && i % 5 == 0 ? &clip : nullptr);
        ExpectSame(
            f, [&] { art.SdlCopy(f, src, dst, mod, false); },
            [&](PixelRows frame) { OpaqueScaledCopy(art.rows(), src, frame, dst, visible, mod); },
            Describe("opaque copy", i, dst, mod));
    }
}

void BlendedFillsMatchSdl(Uint32 format) {
    Frame f(format);
    std::mt19937 rng(11);
    // A new renderer draws fills without blending; the mode then stays set for all the cases.
    SDL_SetRenderDrawBlendMode(f.renderer, SDL_BLENDMODE_BLEND);
    for (int i = 0; i < 200; ++i) {
        Fill(f, rng);
        PixelRect rect{int(rng() % kW), int(rng() % kH), 0, 0};
        rect.w = 1 + int(rng() % uint32_t(kW - rect.x));
        rect.h = 1 + int(rng() % uint32_t(kH - rect.y));
        // The first three alphas are 0, 127 and 254, the rest random; the casts keep the low byte
        // of each random number.
        const uint8_t rgba[4] = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()),
                                 uint8_t(i < 3 ? i * 127 : int(rng() % 256))};
        const SDL_FRect r{float(rect.x), float(rect.y), float(rect.w), float(rect.h)};
        ExpectSame(
            f,
            [&] {
                SDL_SetRenderDrawColor(f.renderer, rgba[0], rgba[1], rgba[2], rgba[3]);
                SDL_RenderFillRectF(f.renderer, &r);
            },
            [&](PixelRows frame) { BlendFill(frame, rect, rgba); }, "fill " + std::to_string(i));
    }
}

// The helper restarts from its own seed for each format, so both formats see the same cases.
TEST(SoftBlend, ScaledCopiesMatchSdlPixelForPixel) {
    for (const Uint32 format : kFrameFormats) ScaledCopiesMatchSdl(format);
}

TEST(SoftBlend, ScaledCopiesAcrossTheFrameEdgeMatchSdlPixelForPixel) {
    for (const Uint32 format : kFrameFormats) StretchedCopiesMatchSdl(format);
}

TEST(SoftBlend, OpaqueScaledCopiesMatchSdlPixelForPixel) {
    for (const Uint32 format : kFrameFormats) OpaqueCopiesMatchSdl(format);
}

TEST(SoftBlend, BlendedFillsMatchSdlPixelForPixel) {
    for (const Uint32 format : kFrameFormats) BlendedFillsMatchSdl(format);
}

}  // namespace
}  // namespace present::sdl
