// The SDL device on the software renderer: rectangles as copies and the rest as
// batched triangles, turns and flips kept, copies drawing what the triangles drew,
// the frame's clear folded into its first full fill, and a frame recorded for replay.
#include <unistd.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/present/png_encode.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/ui/ui_mesh.h"

using namespace present;

namespace {

constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
using Px = std::array<uint8_t, 3>;

// An interface quad as the canvas builds it: corners from the bottom left, in a
// y-up space mapped to the screen.
void DrawInterfaceQuad(RenderDevice& d, TextureId t, Rect screen, Color tint) {
    UiMesh mesh;
    mesh.AddQuad({screen.x, -screen.y - screen.height, screen.width, screen.height}, tint);
    mesh.Apply({1, 0, 0, -1, 0, 0});
    d.DrawGeometry(t, mesh.vertices, mesh.indices);
}

std::vector<uint8_t> Frame(SdlRenderDevice& d) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(d.ReadPixels(rgba, w, h));
    return rgba;
}

Px At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = &rgba[size_t(y * width + x) * 4];
    return {p[0], p[1], p[2]};
}

}  // namespace

TEST(SdlRenderDevice, RectanglesGoOutAsCopiesAndOtherTrianglesInBatches) {
    auto device = SdlRenderDevice::Offscreen(64, 64);
    ASSERT_TRUE(device);
    const uint8_t white[36] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                               255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                               255, 255, 255, 255};
    const TextureId a = device->CreateTexture(2, 2, white), b = device->CreateTexture(2, 2, white);
    const TextureId c = device->CreateTexture(3, 3, white);
    const engine::Affine upright{8, 0, 0, 8, 4, 4}, skewed{8, 0, 4, 8, 4, 4};

    device->BeginFrame({0, 0, 0, 1});
    for (TextureId t : {a, a, b}) device->DrawQuad(t, upright, Color::white());
    DrawInterfaceQuad(*device, a, {10, 10, 20, 12}, {1, 1, 1, 0.5f});
    device->FillRect({0, 0, 4, 4}, {1, 1, 1, 0.5f});
    device->FillRect({4, 4, 4, 4}, {1, 0, 0, 1});
    EXPECT_EQ(device->copyCalls(), 6);
    EXPECT_EQ(device->geometryCalls(), 0);
    // A skewed quad is no rectangle; consecutive ones with one texture share a batch.
    for (TextureId t : {a, a, b, a}) device->DrawQuad(t, skewed, Color::white());
    device->SetClip(Rect{0, 0, 32, 32});  // a clip change ends the batch
    device->DrawQuad(a, skewed, Color::white());
    // Half a texel of a 3-px texture: an SDL copy's source cannot say that.
    device->DrawQuad(c, upright, Color::white(), {0, 0, 0.5f, 1});
    device->EndFrame();
    EXPECT_EQ(device->geometryCalls(), 5);  // aa, b, a | a, c
    EXPECT_EQ(device->copyCalls(), 6);
}

TEST(SdlRenderDevice, CopiesKeepTurnsAndFlipsOfTheQuad) {
    auto device = SdlRenderDevice::Offscreen(64, 64);
    ASSERT_TRUE(device);
    // 2 x 2 texture: red, green / blue, white.
    const uint8_t rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const TextureId t = device->CreateTexture(2, 2, rgba);
    const Px R{255, 0, 0}, G{0, 255, 0}, B{0, 0, 255}, W{255, 255, 255};
    struct Case {
        const char* what;
        engine::Affine quad;  // a 32 px square centred at (32, 32)
        Rect uv;
        std::array<Px, 4> quadrants;  // top-left, top-right, bottom-left, bottom-right
    };
    const Case cases[] = {
        {"as is", {32, 0, 0, 32, 16, 16}, {0, 0, 1, 1}, {R, G, B, W}},
        {"uv flipped in x", {32, 0, 0, 32, 16, 16}, {1, 0, -1, 1}, {G, R, W, B}},
        {"uv flipped in y", {32, 0, 0, 32, 16, 16}, {0, 1, 1, -1}, {B, W, R, G}},
        {"quarter turn clockwise", {0, 32, -32, 0, 48, 16}, {0, 0, 1, 1}, {B, R, W, G}},
        {"mirrored by the transform", {-32, 0, 0, 32, 48, 16}, {0, 0, 1, 1}, {G, R, W, B}},
        {"half a turn", {-32, 0, 0, -32, 48, 48}, {0, 0, 1, 1}, {W, B, G, R}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device->BeginFrame({0, 0, 0, 1});
        device->DrawQuad(t, c.quad, Color::white(), c.uv);
        device->EndFrame();
        EXPECT_EQ(device->copyCalls(), 1);
        EXPECT_EQ(device->geometryCalls(), 0);
        const std::vector<uint8_t> pixels = Frame(*device);
        const std::pair<int, int> at[4] = {{24, 24}, {40, 24}, {24, 40}, {40, 40}};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(At(pixels, 64, at[i].first, at[i].second), c.quadrants[size_t(i)]) << "quadrant " << i;
    }
    // The canvas's corner order draws upright too.
    device->BeginFrame({0, 0, 0, 1});
    DrawInterfaceQuad(*device, t, {16, 16, 32, 32}, Color::white());
    device->EndFrame();
    EXPECT_EQ(device->copyCalls(), 1);
    const std::vector<uint8_t> pixels = Frame(*device);
    EXPECT_EQ(At(pixels, 64, 24, 24), R);
    EXPECT_EQ(At(pixels, 64, 40, 40), W);
}

// On whole pixels the copies are exactly what SDL's triangles drew: scaled up and
// down, tinted, translucent texels blended over what is there.
TEST(SdlRenderDevice, CopiesDrawWhatTheTrianglesDrewOnWholePixels) {
    auto device = SdlRenderDevice::Offscreen(96, 96);
    auto raw = SdlRenderDevice::Offscreen(96, 96);
    ASSERT_TRUE(device && raw);
    std::vector<uint8_t> pattern(8 * 8 * 4);
    for (size_t i = 0; i < 64; ++i) {
        pattern[i * 4] = uint8_t(i * 4), pattern[i * 4 + 1] = uint8_t(255 - i * 3);
        pattern[i * 4 + 2] = uint8_t((i * 37) % 256), pattern[i * 4 + 3] = uint8_t(i % 3 == 0 ? 255 : 60 + i * 2);
    }
    const TextureId mine = device->CreateTexture(8, 8, pattern.data());
    const TextureId theirs = raw->CreateTexture(8, 8, pattern.data());
    struct Case {
        const char* what;
        Rect dst;
        Color tint;
    };
    const Case cases[] = {
        {"texel for pixel", {5, 7, 8, 8}, Color::white()},
        {"scaled up", {10, 3, 72, 40}, Color::white()},
        {"scaled down", {30, 30, 5, 3}, Color::white()},
        {"tinted and translucent", {2, 40, 50, 50}, {0.8f, 0.5f, 1, 0.6f}},
    };
    const Color back{0.9f, 0.8f, 0.85f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device->BeginFrame(back);
        device->DrawQuad(mine, {c.dst.width, 0, 0, c.dst.height, c.dst.x, c.dst.y}, c.tint);
        device->EndFrame();
        EXPECT_EQ(device->copyCalls(), 1);

        raw->BeginFrame(back);
        raw->EndFrame();  // the background
        SDL_Renderer* r = raw->renderer();
        const SDL_Color k{Uint8(std::lround(c.tint.r * 255)), Uint8(std::lround(c.tint.g * 255)),
                          Uint8(std::lround(c.tint.b * 255)), Uint8(std::lround(c.tint.a * 255))};
        const float x0 = c.dst.x, y0 = c.dst.y, x1 = x0 + c.dst.width, y1 = y0 + c.dst.height;
        const SDL_Vertex v[4] = {{{x0, y0}, k, {0, 0}}, {{x1, y0}, k, {1, 0}}, {{x1, y1}, k, {1, 1}}, {{x0, y1}, k, {0, 1}}};
        SDL_RenderGeometry(r, raw->native(theirs), v, 4, kQuad.data(), 6);
        SDL_RenderPresent(r);
        EXPECT_EQ(Frame(*device), Frame(*raw));
    }
}

TEST(SdlRenderDevice, TheFramesClearIsItsFirstOpaqueFillOfTheWholeFrame) {
    auto device = SdlRenderDevice::Offscreen(32, 32);
    ASSERT_TRUE(device);
    const Px red{255, 0, 0}, blue{0, 0, 255};
    device->BeginFrame({1, 0, 0, 1});
    device->FillRect({0, 0, 32, 32}, {0, 0, 1, 1});
    device->EndFrame();
    EXPECT_EQ(device->clearsFolded(), 1);
    EXPECT_EQ(device->copyCalls(), 0);
    EXPECT_EQ(At(Frame(*device), 32, 16, 16), blue);

    // A smaller fill first: the clear colour stays around it.
    device->BeginFrame({1, 0, 0, 1});
    device->FillRect({8, 8, 16, 16}, {0, 0, 1, 1});
    device->EndFrame();
    EXPECT_EQ(device->clearsFolded(), 1);
    EXPECT_EQ(At(Frame(*device), 32, 2, 2), red);
    EXPECT_EQ(At(Frame(*device), 32, 16, 16), blue);

    // Nothing drawn: the clear colour.
    device->BeginFrame({0, 0, 1, 1});
    device->EndFrame();
    EXPECT_EQ(At(Frame(*device), 32, 2, 2), blue);
}

TEST(SdlRenderDevice, RecordsAFramesCallsAndTexturesForReplay) {
    auto device = SdlRenderDevice::Offscreen(64, 64);
    ASSERT_TRUE(device);
    const uint8_t rgba[16] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 255, 0};
    const TextureId t = device->CreateTexture(2, 2, rgba);
    const auto dir = std::filesystem::temp_directory_path() / ("makeover_draw_list_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    device->RecordNextFrame(dir);
    device->BeginFrame({1, 1, 1, 1});
    device->DrawQuad(t, {20, 0, 0, 10, 4, 6}, {1, 1, 1, 0.5f});
    device->DrawQuad(t, {20, 0, 6, 10, 4, 30}, Color::white());  // skewed: triangles
    device->FillRect({1, 2, 3, 4}, {0, 0, 0, 0.25f});
    device->EndFrame();

    std::ifstream in(dir / "draw_list.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string list = text.str();
    EXPECT_NE(list.find("makeover-draw-list 1\noutput 64 64\ntexture 1 2 2 texture-1.png\nclear 255 255 255 255\n"),
              std::string::npos)
        << list;
    EXPECT_NE(list.find("copy 1 0 0 2 2 4 6 20 10 255 255 255 128 0 0 1\n"), std::string::npos) << list;
    EXPECT_NE(list.find("geometry 1 4 6 "), std::string::npos) << list;
    EXPECT_NE(list.find("fill 1 2 3 4 0 0 0 64 1\n"), std::string::npos) << list;
    // The texture as the device holds it, straight alpha and all.
    SDL_Surface* png = IMG_Load((dir / "texture-1.png").c_str());
    ASSERT_TRUE(png);
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(0, std::memcmp(pixels->pixels, rgba, 8));
    EXPECT_EQ(0, std::memcmp(static_cast<uint8_t*>(pixels->pixels) + pixels->pitch, rgba + 8, 8));
    SDL_FreeSurface(pixels);
    SDL_FreeSurface(png);

    // One frame only.
    std::filesystem::remove_all(dir);
    device->BeginFrame({1, 1, 1, 1});
    device->EndFrame();
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(SdlRenderDevice, ReadsTheFrameBackAsRgbaAtAnyWidth) {
    // Widths that are and are not a multiple of four pixels; every pixel its own colour.
    for (int width : {8, 7}) {
        auto d = SdlRenderDevice::Offscreen(width, 3);
        ASSERT_TRUE(d);
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * 3; ++i) pixels.insert(pixels.end(), {uint8_t(10 * i), uint8_t(255 - i), uint8_t(3 * i), 255});
        const TextureId t = d->CreateTexture(width, 3, pixels.data());
        d->BeginFrame({0, 0, 0, 1});
        DrawInterfaceQuad(*d, t, {0, 0, float(width), 3}, {1, 1, 1, 1});
        d->EndFrame();
        int w = 0, h = 0;
        std::vector<uint8_t> back;
        ASSERT_TRUE(d->ReadPixels(back, w, h));
        ASSERT_EQ(w, width);
        EXPECT_EQ(back, pixels) << width;
    }
}

// A window-sized texture still dropped, drawn upright and untinted as the frame's first
// draw, goes straight into the frame from the pixel source once and stays dropped (its
// texture is made at the next draw); pixels that are not all opaque are drawn the usual
// way, over the clear. Both give the frame a refilled texture gives.
TEST(SdlRenderDevice, AWholeFrameFirstDrawOfADroppedTextureGoesStraightIntoTheFrame) {
    constexpr int kW = 24, kH = 16;
    for (const bool opaque : {true, false}) {
        std::vector<uint32_t> art(size_t(kW) * kH);
        for (size_t i = 0; i < art.size(); ++i) art[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
        if (!opaque) art[5] = 0x80336699u;
        auto device = SdlRenderDevice::Offscreen(kW, kH);
        auto plain = SdlRenderDevice::Offscreen(kW, kH);
        ASSERT_TRUE(device && plain);
        int refills = 0, sourced = 0;
        const TextureId t = device->ReserveTexture(kW, kH);
        device->SetRefillHandler([&](TextureId id) {
            ++refills;
            device->RefillTexture(id, art.data());
        });
        device->SetPixelSource([&](TextureId, uint32_t* rows, size_t pitch) -> std::optional<bool> {
            ++sourced;
            EXPECT_EQ(pitch, size_t(kW));
            std::memcpy(rows, art.data(), art.size() * 4);
            return opaque;
        });
        const TextureId p = plain->CreateTextureArgb(kW, kH, art.data());
        const engine::Affine whole{float(kW), 0, 0, float(kH), 0, 0};
        for (int frame = 0; frame < 2; ++frame) {
            for (SdlRenderDevice* d : {device.get(), plain.get()}) {
                d->BeginFrame({0.2f, 0.4f, 0.6f, 1});
                d->FillRect({0, 0, float(kW), float(kH)}, {0.2f, 0.4f, 0.6f, 1});  // folded into the clear
                d->DrawQuad(d == device.get() ? t : p, whole, Color::white());
                d->EndFrame();
            }
            EXPECT_EQ(Frame(*device), Frame(*plain)) << (opaque ? "opaque" : "not opaque") << ", frame " << frame;
            EXPECT_EQ(refills, opaque ? frame : 1) << frame;
        }
        EXPECT_EQ(sourced, 1);
    }
}

// An offscreen frame handed over is the frame drawn, with no copy; the next frame is
// drawn whole into the buffer given in exchange (whatever it held, whatever its size),
// and a resize after a hand-over draws and reads back at the new size.
TEST(SdlRenderDevice, AFrameHandedOverIsTheFrameAndTheNextIsDrawnIntoTheBufferGiven) {
    auto d = SdlRenderDevice::Offscreen(7, 3);
    ASSERT_TRUE(d);
    auto frameOf = [&](Color c, std::vector<uint8_t> given) {
        d->BeginFrame(c);
        d->FillRect({2, 1, 2, 1}, {1, 1, 1, 1});
        d->EndFrame();
        int w = 0, h = 0;
        bool words = false;
        const uint8_t* before = given.data();
        EXPECT_TRUE(d->TakeFrame(given, w, h, words));
        EXPECT_TRUE(words);
        EXPECT_NE(given.data(), before) << "copied instead of handed over";
        std::vector<uint8_t> rgba(given.size());
        ArgbWordsToRgba(given.data(), rgba.data(), w * h);
        EXPECT_EQ(w * h * 4, int(rgba.size()));
        return rgba;
    };
    const std::vector<uint8_t> red = frameOf({1, 0, 0, 1}, std::vector<uint8_t>(5, 0xAB));
    const std::vector<uint8_t> blue = frameOf({0, 0, 1, 1}, std::vector<uint8_t>(7 * 3 * 4 + 40, 0xCD));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) {
            const bool white = y == 1 && (x == 2 || x == 3);
            EXPECT_EQ(At(red, 7, x, y), (white ? Px{255, 255, 255} : Px{255, 0, 0})) << x << "," << y;
            EXPECT_EQ(At(blue, 7, x, y), (white ? Px{255, 255, 255} : Px{0, 0, 255})) << x << "," << y;
        }
    ASSERT_TRUE(d->ResizeOffscreen(4, 2));
    d->BeginFrame({0, 1, 0, 1});
    d->EndFrame();
    const std::vector<uint8_t> green = Frame(*d);
    ASSERT_EQ(green.size(), 4u * 2 * 4);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(At(green, 4, i % 4, i / 4), (Px{0, 255, 0}));
}
