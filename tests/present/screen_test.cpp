// The one screen size: change notification, and a headless frame that changes size
// while its textures stay and the letterbox bars show the backdrop.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"
#include "platform/present/screen.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"

using namespace present;
using engine::GameObject;

namespace {

struct ScreenReset {
    ~ScreenReset() { Screen::Set(Screen::kDefault); }
};

TEST(Screen, TellsSubscribersOfRealChangesOnlyUntilTheyGo) {
    ScreenReset reset;
    std::vector<Vector2> seen;
    {
        Screen::Connection c = Screen::Subscribe([&seen](Vector2 s) { seen.push_back(s); });
        Screen::Set({1916, 862});
        Screen::Set({1916, 862});  // the same size again: no news
        Screen::Set({0, 0});       // a minimised window: the last real size stays
        EXPECT_EQ(Screen::size(), (Vector2{1916, 862}));
        Screen::Set({1024, 768});
    }
    Screen::Set({1280, 720});  // the connection is gone
    EXPECT_EQ(seen, (std::vector<Vector2>{{1916, 862}, {1024, 768}}));
}

TEST(Screen, AListenerMayDisconnectAnotherWhileTheChangeIsDelivered) {
    ScreenReset reset;
    int second = 0;
    Screen::Connection b;
    Screen::Connection a = Screen::Subscribe([&b](Vector2) { b.Disconnect(); });
    b = Screen::Subscribe([&second](Vector2) { ++second; });
    Screen::Set({800, 600});
    EXPECT_EQ(second, 0);
}

// Pixel (x, y) of the last frame as RGB.
std::vector<int> PixelAt(SdlRenderDevice& d, int x, int y, int* w = nullptr, int* h = nullptr) {
    std::vector<uint8_t> rgba;
    int fw = 0, fh = 0;
    if (!d.ReadPixels(rgba, fw, fh)) return {};
    if (w) *w = fw;
    if (h) *h = fh;
    const uint8_t* p = &rgba[size_t(y * fw + x) * 4];
    return {p[0], p[1], p[2]};
}

TEST(HeadlessResize, TheFrameTakesTheNewSizeKeepsItsTexturesAndFillsTheBars) {
    ScreenReset reset;
    engine::Engine engine;
    engine::SceneManager::Register("resize.test", 1311, [](engine::Scene&) {});
    engine.LoadSceneNow("resize.test");
    auto device = SdlRenderDevice::Offscreen(160, 90);
    ASSERT_TRUE(device);
    Graphics::SetDevice(device.get());
    Graphics::Install();
    EXPECT_EQ(Screen::size(), (Vector2{160, 90}));

    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->orthographicSize = 1;
    cam->forcedAspect = 16.f / 9;
    cam->background = Color::Hex("#7C5CFF");
    std::vector<uint8_t> green(4 * 4 * 4), blue(4 * 4 * 4);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = blue[i + 2] = blue[i + 3] = 255;
    auto* backdrop = GameObject::Create("Backdrop")->AddComponent<SpriteRenderer>(SpriteDef{
        .sprite = TextureCache::FromPixels("blue", 4, 4, blue.data()), .order = -10, .size = Vector2{20, 2}});
    backdrop->backdrop = true;
    GameObject::Create("Square")->AddComponent<SpriteRenderer>(SpriteDef{
        .sprite = TextureCache::FromPixels("green", 4, 4, green.data()), .size = Vector2{20, 0.5f}});

    // Twice as wide: bars of 80 px left and right of the 16:9 view.
    ASSERT_TRUE(device->ResizeOffscreen(320, 90));
    Screen::Set(device->outputSize());
    EXPECT_EQ(Screen::size(), (Vector2{320, 90}));
    Graphics::DrawFrame();
    int w = 0, h = 0;
    EXPECT_EQ(PixelAt(*device, 160, 45, &w, &h), (std::vector<int>{0, 255, 0}));  // the square, in the view
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 90);
    EXPECT_EQ(PixelAt(*device, 40, 45), (std::vector<int>{0, 0, 255}));  // the bar: the backdrop, not cut off
    EXPECT_EQ(PixelAt(*device, 160, 10), (std::vector<int>{0, 0, 255}));
    // Everything else stays inside the camera's view.
    EXPECT_NE(PixelAt(*device, 60, 45), (std::vector<int>{0, 255, 0}));

    Graphics::SetDevice(nullptr);
}

}  // namespace
