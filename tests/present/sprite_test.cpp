// World sprites: drawing order, what is skipped, placement on screen, and a headless
// screenshot.
#include <unistd.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"

using namespace present;
using engine::Engine;
using engine::GameObject;

namespace {

// Records every DrawGeometry call.
class RecordingDevice : public RenderDevice {
public:
    struct Call {
        uint32_t texture;
        std::vector<Vertex> vertices;
    };
    std::vector<Call> calls;
    // Starts at 1 because textures() takes id 0 to mean an untextured call.
    uint32_t nextId = 1;

    TextureId CreateTexture(int w, int h, const uint8_t*) override { return {nextId++, w, h}; }
    void DestroyTexture(TextureId) override {}
    void BeginFrame(Color) override { calls.clear(); }
    // Calls are stored as they arrive, so their order is the drawing order the tests compare. The
    // indices are dropped.
    void DrawGeometry(TextureId t, std::span<const Vertex> v, std::span<const int>) override {
        calls.push_back({t.id, {v.begin(), v.end()}});
    }
    void SetClip(std::optional<Rect>) override {}
    void EndFrame() override {}
    Vector2 outputSize() const override { return {1280, 720}; }
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

    // Texture ids drawn, leaving out the camera's untextured clear.
    std::vector<uint32_t> textures() const {
        std::vector<uint32_t> out;
        for (const Call& c : calls)
            if (c.texture) out.push_back(c.texture);
        return out;
    }
};

// A sprite of 100 x 100 px (1 x 1 world unit) with its own texture id.
Sprite FakeSprite(uint32_t id) { return {.texture = {id, 100, 100}, .size = {100, 100}}; }

class SpriteTest : public ::testing::Test {
protected:
    // The scene's builder adds nothing, so what a test draws comes from the camera made here and
    // its own sprites.
    void SetUp() override {
        engine::SceneManager::Register("sprite.test", 1301, [](engine::Scene&) {});
        engine.LoadSceneNow("sprite.test");
        Graphics::SetDevice(&device);
        GameObject::Create("Camera")->AddComponent<Camera>();
    }
    // Graphics was given a plain pointer to the fixture's device, so it is cleared before the
    // members are destroyed.
    void TearDown() override { Graphics::SetDevice(nullptr); }

    SpriteRenderer* Add(uint32_t id, int order, engine::Transform* parent = nullptr) {
        return GameObject::Create("S" + std::to_string(id), parent)
            ->AddComponent<SpriteRenderer>(SpriteDef{.sprite = FakeSprite(id), .order = order});
    }
    // Only the world pass: other passes (interface, toasts) are not under test here.
    std::vector<uint32_t> Draw() {
        device.calls.clear();
        DrawWorld(device);
        return device.textures();
    }

    Engine engine;
    RecordingDevice device;
};

using Ids = std::vector<uint32_t>;

void ExpectNear(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

}  // namespace

TEST_F(SpriteTest, DrawsBySortingOrderWithTiesInHierarchyOrder) {
    Add(1, 5);
    SpriteRenderer* parentSprite = Add(2, 0);
    Add(3, 0, &parentSprite->transform());
    Add(4, -3);
    Add(5, 5);
    // Order -3 comes first, then the two at 0, parent before child, then the two at 5 in the order
    // they were added.
    EXPECT_EQ(Draw(), (Ids{4, 2, 3, 1, 5}));

    // A changed order is seen on the next frame.
    parentSprite->sortingOrder = 10;
    // Only the parent moves to the end; its child keeps its own order 0, so orders are not added
    // up along the hierarchy.
    EXPECT_EQ(Draw(), (Ids{4, 3, 1, 5, 2}));
}

TEST_F(SpriteTest, DisabledAndInactiveAreNotDrawn) {
    SpriteRenderer* a = Add(1, 0);
    SpriteRenderer* b = Add(2, 1);
    SpriteRenderer* child = Add(3, 2, &b->transform());
    Add(4, 3)->color.a = 0;  // fully transparent: skipped too
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    // Four reasons to skip: 1 is disabled, 2 inactive, 3 active itself but under the inactive 2,
    // and 4 has alpha 0.
    EXPECT_EQ(Draw(), (Ids{}));

    b->gameObject().SetActive(true);
    EXPECT_EQ(Draw(), (Ids{2, 3}));
    child->gameObject().SetActive(false);
    a->SetEnabled(true);
    EXPECT_EQ(Draw(), (Ids{1, 2}));
    GameObject::Destroy(&b->gameObject());
    // A frame passes before the check, so the test does not ask for the object to be gone the
    // moment Destroy returns.
    engine.StepFrames(1);
    EXPECT_EQ(Draw(), (Ids{1}));
}

TEST_F(SpriteTest, PlacesTheQuadThroughTransformPivotAndCamera) {
    // Orthographic size 5 at 720 px: 72 px per world unit.
    SpriteRenderer* s = Add(1, 0);
    s->transform().SetPosition({1, 0});
    s->color = {1, 0.5f, 0.25f, 0.75f};
    s->flipX = true;
    Draw();
    ASSERT_EQ(device.calls.size(), 2u);  // the camera's clear, then the sprite
    // Refers into the recorded calls, which the next Draw clears, so the second half takes a new
    // reference.
    const auto& v = device.calls[1].vertices;
    ASSERT_EQ(v.size(), 4u);
    // The centre of the 1280 x 720 output is 640, 360; one unit to the right gives x 712. The
    // sprite is 72 px square, so it reaches 36 px each way: 676 to 748 and 324 to 396.
    ExpectNear(v[0].pos, {676, 324});  // top-left
    ExpectNear(v[2].pos, {748, 396});  // bottom-right
    // Flipping swaps the texture's sides and not the corners, so top-left still comes first.
    EXPECT_EQ(v[0].uv, (Vector2{1, 0}));       // flipped in x
    EXPECT_EQ(v[0].color, s->color);

    // Bottom-centre pivot, doubled by the parent's scale, world size override.
    auto* parent = GameObject::Create("Parent");
    parent->transform().SetLocalScale({2, 2, 1});
    s->transform().SetParent(&parent->transform(), false);
    s->transform().SetLocalPosition({0, 0});
    s->sprite.pivot = {0.5f, 0};
    s->size = Vector2{1, 0.5f};
    s->flipX = false;
    Draw();
    const auto& w = device.calls[1].vertices;
    // 1 x 0.5 units doubled is 2 x 1, or 144 x 72 px. The pivot sits at the screen's centre: x
    // runs 72 px either way, 568 to 712, and y from 360 up to 288, as screen y grows downwards.
    ExpectNear(w[0].pos, {568, 288});  // hangs from its bottom centre, twice the size
    ExpectNear(w[2].pos, {712, 360});
}

TEST_F(SpriteTest, AlphaAndColourTweensDriveTheTint) {
    SpriteRenderer* fade = Add(1, 0);
    SpriteRenderer* tint = Add(2, 0);
    TweenAlpha(*fade, 0, 0.5f);
    TweenColor(*tint, Color::Hex("#7C5CFF"), 0.5f);
    engine.StepSeconds(0.25f);
    EXPECT_GT(fade->color.a, 0);  // on its way
    EXPECT_LT(fade->color.a, 1);
    EXPECT_EQ(Draw(), (Ids{1, 2}));
    // 0.55 s in all, past the 0.5 s duration; the end values are then compared exactly, so a tween
    // must land on its target.
    engine.StepSeconds(0.3f);
    EXPECT_EQ(fade->color.a, 0);
    EXPECT_EQ(tint->color, Color::Hex("#7C5CFF"));
    EXPECT_EQ(Draw(), (Ids{2}));  // faded out: not drawn

    // A fade dies with its sprite.
    TweenAlpha(*tint, 0, 1);
    GameObject::Destroy(&tint->gameObject());
    // Steps past the tween's whole second after its target is gone. Nothing is drawn, since the
    // other sprite is still at alpha 0.
    engine.StepSeconds(1.1f);
    EXPECT_EQ(Draw(), (Ids{}));
}

TEST(HeadlessScreenshot, WritesThePngOfTheDrawnFrame) {
    Engine engine;
    engine::SceneManager::Register("screenshot.test", 1302, [](engine::Scene&) {});
    engine.LoadSceneNow("screenshot.test");
    auto device = SdlRenderDevice::Offscreen(160, 90);
    ASSERT_TRUE(device);
    Graphics::SetDevice(device.get());
    Graphics::SetDrawEveryFrame(false);
    Graphics::Install();

    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->background = Color::Hex("#7C5CFF");
    std::vector<uint8_t> green(4 * 4 * 4);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    GameObject::Create("Square")->AddComponent<SpriteRenderer>(
        SpriteDef{.sprite = TextureCache::FromPixels("green", 4, 4, green.data()), .size = Vector2{2, 2}});

    // Headless frames draw nothing until a screenshot is asked for.
    const int before = Graphics::framesDrawn();
    engine.StepFrames(2);
    EXPECT_EQ(Graphics::framesDrawn(), before);

    // The process id keeps runs side by side apart. The folder is not created here, so saving has
    // to make it.
    const auto path = std::filesystem::temp_directory_path() / ("makeover_render_test-" + std::to_string(::getpid())) / "shot.png";
    std::filesystem::remove(path);
    Graphics::RequestScreenshot(path.string());
    engine.StepFrames(1);
    EXPECT_EQ(Graphics::framesDrawn(), before + 1);
    EXPECT_FALSE(Graphics::screenshotPending());
    // Written on a thread of its own: in the file, and logged, once finished.
    Graphics::FinishScreenshots();
    EXPECT_TRUE(std::any_of(engine::Log::History().begin(), engine::Log::History().end(),
                            [](const std::string& l) { return l.find("Graphics: screenshot") != std::string::npos; }));

    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Fixes the byte order to red, green, blue, alpha whatever the file's own format, which is
    // what pixel() below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 160);
    EXPECT_EQ(rgba->h, 90);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // At 9 px per unit (90 px for 10 units) the 2 x 2 square is 18 px wide around the centre, 80,
    // 45.
    EXPECT_EQ(pixel(80, 45), (std::vector<int>{0, 255, 0, 255}));      // the sprite
    EXPECT_EQ(pixel(5, 5), (std::vector<int>{0x7C, 0x5C, 0xFF, 255}));  // the camera's background
    SDL_FreeSurface(rgba);
    // The device is a local about to be freed, so Graphics must let go of it first.
    Graphics::SetDevice(nullptr);
}
