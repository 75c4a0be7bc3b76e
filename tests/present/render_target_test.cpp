// Render targets of the SDL device and the baked layer over them: what goes into a
// target and comes back out must look like the draws made straight to the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/baked_layer.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/sprite_renderer.h"

using namespace present;
using engine::GameObject;

namespace {

// Checks render targets by drawing the same content in two ways, reading the pixels back and
// comparing them within a small tolerance. RenderTargetTest drives a 64 x 64 offscreen device
// directly; its path is to set a target, draw, go back to the frame and draw the target there.
// BakedLayerTest does the same one level up, with an engine, a scene and a camera, comparing
// separate sprites with a layer that baked them. The first fixture also empties the shared log
// history, which its tests read to see what the device reported.
constexpr int kSize = 64;

std::vector<uint8_t> Frame(SdlRenderDevice& d) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // A failed read is recorded but does not stop the test, so the caller may still get an empty
    // vector.
    EXPECT_TRUE(d.ReadPixels(rgba, w, h));
    return rgba;
}

// The largest difference of any channel of any pixel.
int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // 256 is one more than two bytes can differ by, so frames of different sizes fail at any
    // tolerance used here.
    if (a.size() != b.size()) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

std::vector<uint8_t> Pixel(const std::vector<uint8_t>& frame, int x, int y) {
    // Rows run from the top, four bytes a pixel: (10, 8) starts at byte (8 * 64 + 10) * 4 = 2088.
    // The stride is kSize, so this only suits frames of the 64-pixel device, and x and y must lie
    // inside it.
    const uint8_t* p = &frame[size_t(y * kSize + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Textures for the draws: opaque, a soft edge (alpha falling to 0), and a 2 x 2 of
// four colours with half-transparent ones.
struct Art {
    TextureId solid, soft, quads;
    explicit Art(RenderDevice& d) {
        const uint8_t solidPx[4] = {255, 92, 138, 255};
        const uint8_t softPx[16] = {255, 255, 255, 255, 255, 255, 255, 170, 255, 255, 255, 85, 255, 255, 255, 0};
        const uint8_t quadsPx[16] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 64, 255, 201, 60, 200};
        solid = d.CreateTexture(1, 1, solidPx);
        soft = d.CreateTexture(4, 1, softPx);
        quads = d.CreateTexture(2, 2, quadsPx);
    }
};

class RenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = SdlRenderDevice::Offscreen(kSize, kSize);
        ASSERT_TRUE(device);
        art = std::make_unique<Art>(*device);
        // Done last, so that a test that counts log lines, or expects none, sees only what it
        // caused itself.
        engine::Log::ClearHistory();
    }
    // One frame: the clear, then `draw` (straight to the frame or through a target).
    std::vector<uint8_t> DrawFrame(Color clear, const std::function<void(RenderDevice&)>& draw) {
        device->BeginFrame(clear);
        draw(*device);
        device->EndFrame();
        return Frame(*device);
    }
    // The whole target drawn over the frame at 1:1.
    static void DrawTarget(RenderDevice& d, TextureId target, Color tint = Color::white()) {
        // The first four numbers are the quad's x and y edges, the last two its origin; 64-pixel
        // edges from (0, 0) cover the frame exactly, one target pixel to one frame pixel.
        d.DrawQuad(target, {float(kSize), 0, 0, float(kSize), 0, 0}, tint);
    }

    std::unique_ptr<SdlRenderDevice> device;
    std::unique_ptr<Art> art;
};

}  // namespace

TEST_F(RenderTargetTest, ATargetDrawnBackLooksLikeItsDrawsMadeOnTheFrame) {
    struct Case {
        const char* what;
        std::function<void(RenderDevice&, const Art&)> draws;
    };
    const Case cases[] = {
        {"opaque", [](RenderDevice& d, const Art& a) { d.DrawQuad(a.solid, {20, 0, 0, 20, 6, 8}, Color::white()); }},
        {"soft edge over nothing",
         [](RenderDevice& d, const Art& a) { d.DrawQuad(a.soft, {48, 0, 0, 16, 8, 24}, Color::white()); }},
        {"half-transparent over each other",
         [](RenderDevice& d, const Art& a) {
             // This quad spans 4 to 44 both ways and the next one x 12 to 60, y 20 to 44, so
             // translucent pixels blend over each other inside the target before it meets the
             // frame.
             d.DrawQuad(a.quads, {40, 0, 0, 40, 4, 4}, Color::white());
             d.DrawQuad(a.soft, {48, 0, 0, 24, 12, 20}, {1, 1, 1, 0.6f});
         }},
        {"tinted, rotated and flipped (software copies)",
         [](RenderDevice& d, const Art& a) {
             // A quarter turn: the x edge points down (0, 32) and the y edge left (-32, 0) from
             // (48, 16), which covers 16 to 48 both ways.
             d.DrawQuad(a.quads, {0, 32, -32, 0, 48, 16}, {1, 0.5f, 1, 0.7f});
             // The source rectangle starts at u = 1 with width -1, so the texture is mirrored from
             // left to right.
             d.DrawQuad(a.quads, {24, 0, 0, 24, 8, 30}, Color::white(), {1, 0, -1, 1});
         }},
        {"untextured", [](RenderDevice& d, const Art&) { d.FillRect({10, 10, 30, 20}, {0.2f, 0.8f, 0.4f, 0.5f}); }},
    };
    // One target serves every case and both clear colours, so each bake has to start with
    // ClearTarget or it would still hold the draws before it.
    const TextureId target = device->CreateRenderTarget(kSize, kSize);
    ASSERT_TRUE(target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An error in the colour or alpha of soft pixels can vanish against one background and
        // show on the other, hence a dark and a white one.
        for (Color clear : {Color{0.1f, 0.1f, 0.2f, 1}, Color::white()}) {
            const auto direct = DrawFrame(clear, [&](RenderDevice& d) { c.draws(d, *art); });
            const auto baked = DrawFrame(clear, [&](RenderDevice& d) {
                d.SetRenderTarget(target);
                d.ClearTarget();
                c.draws(d, *art);
                // An empty id means the frame. The switch must come before DrawTarget, since a
                // target is not drawn into itself.
                d.SetRenderTarget({});
                DrawTarget(d, target);
            });
            // Going through the target blends in two steps instead of one, so rounding may differ
            // slightly.
            EXPECT_LE(MaxDifference(direct, baked), 2);
        }
    }
    EXPECT_TRUE(engine::Log::History().empty());
}

TEST_F(RenderTargetTest, BakingInTwoSessionsAddsOnTopOfWhatTheTargetHolds) {
    const TextureId once = device->CreateRenderTarget(kSize, kSize);
    const TextureId twice = device->CreateRenderTarget(kSize, kSize);
    auto first = [&](RenderDevice& d) { d.DrawQuad(art->quads, {40, 0, 0, 40, 4, 4}, Color::white()); };
    auto second = [&](RenderDevice& d) { d.DrawQuad(art->soft, {48, 0, 0, 24, 12, 20}, {1, 1, 1, 0.6f}); };
    device->SetRenderTarget(once);
    first(*device);
    second(*device);
    device->SetRenderTarget(twice);  // target to target
    first(*device);
    device->SetRenderTarget({});
    // The target is set again without ClearTarget: the second draw has to land on what the first
    // session left, as it does in `once`.
    device->SetRenderTarget(twice);
    second(*device);
    device->SetRenderTarget({});

    const Color clear{0.3f, 0.2f, 0.1f, 1};
    const auto a = DrawFrame(clear, [&](RenderDevice& d) { DrawTarget(d, once); });
    const auto b = DrawFrame(clear, [&](RenderDevice& d) { DrawTarget(d, twice); });
    EXPECT_LE(MaxDifference(a, b), 2);
    // Two blank targets would also match, so a pixel covered by both quads must differ from a
    // frame with only the clear.
    EXPECT_NE(Pixel(a, 30, 30), Pixel(DrawFrame(clear, [](RenderDevice&) {}), 30, 30));  // it drew something
}

TEST_F(RenderTargetTest, SwitchingFlushesPendingDrawsAndKeepsTheFrameClip) {
    const TextureId target = device->CreateRenderTarget(kSize, kSize);
    const Color red{1, 0, 0, 1};
    const auto frame = DrawFrame({0, 0, 0, 1}, [&](RenderDevice& d) {
        d.SetClip(Rect{0, 0, 32, kSize});  // the frame's left half
        // If switching did not flush this first, the quad would end up in the target under the red
        // fill and (10, 8) in the frame would stay black.
        d.DrawQuad(art->solid, {64, 0, 0, 16, 0, 0}, Color::white());  // batched, not yet drawn
        d.SetRenderTarget(target);
        EXPECT_EQ(d.renderTarget(), target);
        d.FillRect({0, 0, kSize, kSize}, red);  // no clip inside the target
        d.SetRenderTarget({});
        d.DrawQuad(target, {64, 0, 0, 16, 0, 32}, Color::white());  // still clipped to the left half
    });
    EXPECT_EQ(Pixel(frame, 10, 8), (std::vector<uint8_t>{255, 92, 138, 255}));  // the batched draw, in the frame
    EXPECT_EQ(Pixel(frame, 40, 8), (std::vector<uint8_t>{0, 0, 0, 255}));       // clipped
    EXPECT_EQ(Pixel(frame, 10, 40), (std::vector<uint8_t>{255, 0, 0, 255}));     // the target, all red
    EXPECT_EQ(Pixel(frame, 40, 40), (std::vector<uint8_t>{0, 0, 0, 255}));
}

TEST_F(RenderTargetTest, MisuseIsReportedAndTheFrameStaysTheTarget) {
    device->SetRenderTarget(art->solid);  // not a target
    EXPECT_FALSE(device->renderTarget());
    const TextureId target = device->CreateRenderTarget(8, 8);
    device->BeginFrame({0, 0, 0, 1});
    device->SetRenderTarget(target);
    device->DrawQuad(target, {8, 0, 0, 8, 0, 0}, Color::white());  // into itself: skipped
    device->EndFrame();  // still set: put back to the frame
    EXPECT_FALSE(device->renderTarget());
    device->SetRenderTarget(target);
    // Destroying the current target has to unset it too, or later draws would go to a texture that
    // no longer exists.
    device->DestroyTexture(target);  // gone while set: back to the frame
    EXPECT_FALSE(device->renderTarget());
    EXPECT_FALSE(device->CreateRenderTarget(0, 8));

    size_t notTarget = 0, itself = 0, leftSet = 0;
    for (const std::string& line : engine::Log::History()) {
        // The comparison adds 1 for each matching line, so the checks below demand that each
        // misuse is logged exactly once, neither missed nor repeated.
        notTarget += line.find("is not a render target") != std::string::npos;
        itself += line.find("drawn into itself") != std::string::npos;
        leftSet += line.find("still set at the end of a frame") != std::string::npos;
    }
    EXPECT_EQ(notTarget, 1u);
    EXPECT_EQ(itself, 1u);
    EXPECT_EQ(leftSet, 1u);
}

class BakedLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Register("baked_layer.test", 1310, [](engine::Scene&) {});
        engine.LoadSceneNow("baked_layer.test");
        device = SdlRenderDevice::Offscreen(160, 90);
        ASSERT_TRUE(device);
        Graphics::SetDevice(device.get());
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        // This is half the view's height: 9 units over 90 pixels give 10 pixels per unit, and 160
        // pixels show 16 units.
        camera->orthographicSize = 4.5f;  // 10 px per world unit
        camera->background = Color::Hex("#FFE4EF");
    }
    // Graphics holds a plain pointer to the device, so it is reset here, before the fixture's
    // members are destroyed.
    void TearDown() override { Graphics::SetDevice(nullptr); }

    std::vector<uint8_t> World() {
        device->BeginFrame({0, 0, 0, 1});
        DrawWorld(*device);
        device->EndFrame();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        device->ReadPixels(rgba, w, h);
        return rgba;
    }

    engine::Engine engine;
    std::unique_ptr<SdlRenderDevice> device;
    Camera* camera = nullptr;
};

TEST_F(BakedLayerTest, BakedMarksDrawAsTheyDidOneByOne) {
    // Soft-edged marks, some overlapping, some rotated.
    std::vector<uint8_t> dab(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &dab[size_t(y * 8 + x) * 4];
            p[0] = 124, p[1] = 92, p[2] = 255;
            // Alpha falls by 20 for each step of the summed distances from the centre: the middle
            // texels have a sum of 2 and get 215, the corners have 14, which gives -25 and is
            // clamped to 0.
            p[3] = uint8_t(std::clamp(255 - 40 * (std::abs(2 * x - 7) + std::abs(2 * y - 7)) / 2, 0, 255));
        }
    const Sprite sprite = TextureCache::FromPixels("dab", 8, 8, dab.data());
    std::vector<Renderer*> marks;
    for (int i = 0; i < 12; ++i) {
        auto* g = GameObject::Create("Mark");
        // Marks are 1.6 units wide but only 1 apart in x, so neighbours overlap; y cycles through
        // -1, 0 and 1, and the rotation through 0, 30, 60 and 90.
        g->transform().SetPosition({-6 + float(i), float(i % 3) - 1});
        g->transform().SetLocalRotation(float(i % 4) * 30);
        marks.push_back(g->AddComponent<SpriteRenderer>(SpriteDef{
            .sprite = sprite, .order = i % 2, .color = {1, 1, 1, 0.5f + 0.04f * float(i)}, .size = Vector2{1.6f, 1.6f}}));
    }
    const auto oneByOne = World();

    // The layer covers the view at the screen's density: 16 x 9 units, 10 px each.
    auto* layer = GameObject::Create("Layer")->AddComponent<BakedLayer>(
        BakedLayerDef{.area = {-8, -4.5f, 16, 9}, .pixelsPerUnit = 10});
    ASSERT_TRUE(layer->Bake(marks));
    // 16 units at 10 pixels each, the same as the frame's width, so the layer is shown without
    // scaling.
    EXPECT_EQ(layer->texture().width, 160);
    for (Renderer* m : marks) GameObject::Destroy(&m->gameObject());
    // A frame runs after the marks are destroyed, so that the next picture of them can come only
    // from the layer.
    engine.StepFrames(1);
    EXPECT_LE(MaxDifference(oneByOne, World()), 3);

    // It follows its object; Clear empties it.
    layer->transform().SetPosition({100, 0});
    const auto away = World();
    // The layer is back in view before it is cleared; otherwise its distance alone would explain
    // the bare background.
    layer->transform().SetPosition({0, 0});
    layer->Clear();
    EXPECT_EQ(MaxDifference(away, World()), 0);  // both show the bare background
}

TEST_F(BakedLayerTest, WithoutADeviceNothingIsBaked) {
    auto* layer = GameObject::Create("Layer")->AddComponent<BakedLayer>();
    auto* mark = GameObject::Create("Mark")->AddComponent<SpriteRenderer>();
    Graphics::SetDevice(nullptr);
    EXPECT_FALSE(layer->Bake(*mark));
    EXPECT_FALSE(layer->texture());
    // A device arriving later: the layer starts empty and bakes.
    Graphics::SetDevice(device.get());
    // The same layer and mark as in the refused call, so a failed bake must not stop later ones.
    EXPECT_TRUE(layer->Bake(*mark));
    EXPECT_TRUE(layer->texture());
}
