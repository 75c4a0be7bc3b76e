// Trimmed textures: what Load uploads, and that every drawer puts a trimmed texture
// exactly where the whole frame would have put it (software device, frames compared).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"
#include "platform/present/particle_system.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/image.h"

using namespace present;
using engine::GameObject;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 320, kH = 240;  // the frame, 100 px per world unit

// A 200 x 300 frame with a soft-edged drawing off centre (x 40..130, y 150..270) and
// a faint dot near the top right, the rest transparent.
constexpr const char* kPart =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="300" viewBox="0 0 200 300">)"
    R"(<ellipse cx="85" cy="210" rx="45" ry="60" fill="#FF5C8A" stroke="#3A2A4D" stroke-width="4"/>)"
    R"(<rect x="60" y="170" width="50" height="20" fill="#FFC93C" fill-opacity="0.5"/>)"
    R"(<circle cx="150" cy="60" r="6" fill="#7C5CFF" fill-opacity="0.3"/></svg>)";
constexpr const char* kEmpty =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20"></svg>)";

class TrimTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("makeover_trim_test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "part.svg") << kPart;
        std::ofstream(dir / "empty.svg") << kEmpty;
        setenv("MAKEOVER_ASSETS", dir.c_str(), 1);
        engine::SceneManager::Register("trim.test", 1320, [](engine::Scene&) {});
        engine.LoadSceneNow("trim.test");
        device = SdlRenderDevice::Offscreen(kW, kH);
        ASSERT_TRUE(device);
        Graphics::SetDevice(device.get());
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->orthographicSize = 1.2f;  // 100 px per world unit: the frame at 1:1
        camera->background = Color::Hex("#DDEBFF");
    }
    void TearDown() override {
        Graphics::SetDevice(nullptr);
        unsetenv("MAKEOVER_ASSETS");
        fs::remove_all(dir);
    }
    std::vector<uint8_t> Draw(const std::function<void(RenderDevice&)>& pass) {
        device->BeginFrame({0, 0, 0, 1});
        pass(*device);
        device->EndFrame();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        device->ReadPixels(rgba, w, h);
        return rgba;
    }

    fs::path dir;
    engine::Engine engine;
    std::unique_ptr<SdlRenderDevice> device;
    Camera* camera = nullptr;
};

bool Close(const uint8_t* p, const uint8_t* q) {
    for (int k = 0; k < 4; ++k)
        if (std::abs(int(p[k]) - int(q[k])) > 8) return false;
    return true;
}

// How two frames of the same drawing over the same background `bare` differ:
// `placement` counts pixels where one frame shows the drawing and the other shows it
// nowhere within `reach` pixels (both ways), `colour` is the mean difference of the
// channels over the whole frame. Drawn at 1:1 a trimmed texture gives the very same
// pixels (reach 0, colour 0); at a scale nearest sampling may pick the neighbouring
// texel where the whole frame picked its own (the box starts on a whole pixel), which
// moves an edge by a pixel, and a turned copy is turned about the box's own centre,
// rounded apart from the frame's: two pixels at most.
struct Difference {
    int placement = 0;
    double colour = 0;
};
Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const std::vector<uint8_t>& bare,
                   int reach) {
    const size_t n = size_t(kW * kH * 4);
    if (a.size() != n || b.size() != n || bare.size() != n) return {kW * kH, 255};
    auto drawn = [&](const std::vector<uint8_t>& f, int x, int y) {
        const size_t i = size_t(y * kW + x) * 4;
        return !Close(&f[i], &bare[i]);
    };
    Difference d;
    for (int pass = 0; pass < 2; ++pass) {
        const auto& p = pass ? b : a;
        const auto& q = pass ? a : b;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (!drawn(p, x, y)) continue;
                bool found = false;
                for (int dy = -reach; dy <= reach && !found; ++dy)
                    for (int dx = -reach; dx <= reach && !found; ++dx) {
                        const int qx = x + dx, qy = y + dy;
                        found = qx >= 0 && qy >= 0 && qx < kW && qy < kH && drawn(q, qx, qy);
                    }
                d.placement += !found;
            }
    }
    long sum = 0;
    for (size_t i = 0; i < n; ++i) sum += std::abs(int(a[i]) - int(b[i]));
    d.colour = double(sum) / double(n);
    return d;
}

void ExpectSame(const Difference& d, int reach) {
    EXPECT_EQ(d.placement, 0);
    if (reach == 0) EXPECT_EQ(d.colour, 0);
    else EXPECT_LT(d.colour, 1);
}

}  // namespace

TEST_F(TrimTest, LoadUploadsTheVisibleBoxAndKeepsTheFrame) {
    const Sprite whole = TextureCache::Load("part.svg", {}, 1, Trim::No);
    const Sprite trimmed = TextureCache::Load("part.svg");
    EXPECT_FALSE(whole.trimmed());
    EXPECT_EQ(whole.texture.width, 200);
    EXPECT_EQ(whole.texture.height, 300);
    ASSERT_TRUE(trimmed.trimmed());
    EXPECT_NE(trimmed.texture, whole.texture);  // separate cache entries
    EXPECT_EQ(trimmed.size, whole.size);
    EXPECT_EQ(trimmed.pivot, whole.pivot);
    // From the dot's left edge (144) to the ellipse's right stroke (132): x 37..157,
    // y 53..273, each one pixel wider.
    const Rect r = trimmed.textureRect;
    EXPECT_NEAR(r.x * 200, 37, 1.01);
    EXPECT_NEAR((r.x + r.width) * 200, 158, 1.01);
    EXPECT_NEAR(r.y * 300, 52, 1.01);
    EXPECT_NEAR((r.y + r.height) * 300, 273, 1.01);
    EXPECT_NEAR(float(trimmed.texture.width), r.width * 200, 1e-3f);
    EXPECT_NEAR(float(trimmed.texture.height), r.height * 300, 1e-3f);

    // The box scales with the raster; nothing visible keeps one transparent pixel.
    const Sprite sharp = TextureCache::Load("part.svg", {}, 2);
    EXPECT_NEAR(sharp.texture.width, 2 * trimmed.texture.width, 3);
    const Sprite empty = TextureCache::Load("empty.svg");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.texture.width, 1);
    EXPECT_EQ(empty.texture.height, 1);
    EXPECT_EQ(empty.size, (Vector2{40, 20}));
}

TEST_F(TrimTest, WorldSpritesAndParticlesDrawTrimmedTexturesInPlace) {
    const Sprite whole = TextureCache::Load("part.svg", {}, 1, Trim::No);
    const Sprite trimmed = TextureCache::Load("part.svg");
    auto* g = GameObject::Create("Part");
    auto* sr = g->AddComponent<SpriteRenderer>(SpriteDef{.sprite = whole});
    struct Case {
        const char* what;
        std::function<void()> pose;
        int reach;  // 0: the very same pixels; else how far an edge may move
    };
    const Case cases[] = {
        {"1:1, centred pivot", [&] {}, 0},
        {"1:1, pivot at a joint, moved, flipped", [&] {
             sr->sprite.pivot = {0.4f, 0.2f};
             g->transform().SetPosition({0.31f, -0.2f});
             sr->flipX = true;
         }, 0},
        {"scaled down and flipped both ways", [&] {
             g->transform().SetLocalScale({0.7f, 0.55f, 1});
             sr->flipY = true;
         }, 1},
        {"rotated", [&] {
             sr->flipY = false;
             g->transform().SetLocalRotation(33);
         }, 2},
        {"world size override, tinted", [&] {
             sr->size = Vector2{1.5f, 1.2f};
             sr->color = {1, 0.8f, 0.8f, 0.6f};
         }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.pose();
        const Vector2 pivot = sr->sprite.pivot;
        sr->sprite = whole;
        sr->sprite.pivot = pivot;
        const auto a = Draw(DrawWorld);
        sr->sprite = trimmed;
        sr->sprite.pivot = pivot;
        const auto b = Draw(DrawWorld);
        const auto bare = Draw([](RenderDevice& d) { d.FillRect({0, 0, kW, kH}, Color::Hex("#DDEBFF")); });
        ExpectSame(Compare(a, b, bare, c.reach), c.reach);
        EXPECT_GT(Compare(a, bare, bare, 0).placement, 1000);  // the part shows
    }
    GameObject::Destroy(g);
    engine.StepFrames(1);

    // A burst of particles with each sprite, replayed from the same seed.
    auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->gravity = {};
    ps->startSize = {0.6f, 1.2f};
    auto burst = [&](const Sprite& s) {
        ps->Clear();
        ps->sprite = s;
        engine::Random::InitState(7);
        ps->Emit(12);
        ps->Simulate(0.2f);
        return Draw(DrawWorld);
    };
    const auto bare = Draw([](RenderDevice& d) { d.FillRect({0, 0, kW, kH}, Color::Hex("#DDEBFF")); });
    ExpectSame(Compare(burst(whole), burst(trimmed), bare, 1), 1);
}

TEST_F(TrimTest, InterfaceImagesDrawTrimmedTexturesInPlace) {
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();  // no scaler: a canvas unit is a pixel
    auto* image = CreateRect("Image", root, {.sizeDelta = {180, 220}})->gameObject().AddComponent<Image>();
    const Sprite whole = TextureCache::Load("part.svg", {}, 1, Trim::No);
    const Sprite trimmed = TextureCache::Load("part.svg");
    struct Case {
        const char* what;
        ImageType type;
        FillMethod method;
        float amount;
        int origin;
    };
    const Case cases[] = {
        {"simple", ImageType::Simple, FillMethod::Horizontal, 1, 0},
        {"horizontal fill, from the left", ImageType::Filled, FillMethod::Horizontal, 0.45f, FillOrigin::Left},
        {"horizontal fill, from the right", ImageType::Filled, FillMethod::Horizontal, 0.3f, FillOrigin::Right},
        {"horizontal fill, only air", ImageType::Filled, FillMethod::Horizontal, 0.1f, FillOrigin::Left},
        {"vertical fill, from the bottom", ImageType::Filled, FillMethod::Vertical, 0.4f, FillOrigin::Bottom},
        {"vertical fill, from the top", ImageType::Filled, FillMethod::Vertical, 0.7f, FillOrigin::Top},
        {"radial fill", ImageType::Filled, FillMethod::Radial360, 0.62f, FillOrigin::Radial::Top},
    };
    for (bool aspect : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (aspect ? ", aspect kept" : ""));
            image->preserveAspect = aspect;
            image->type = c.type;
            image->fillMethod = c.method;
            image->fillAmount = c.amount;
            image->fillOrigin = c.origin;
            image->sprite = whole;
            const auto a = Draw([&](RenderDevice& d) { canvas->Draw(d); });
            image->sprite = trimmed;
            const auto b = Draw([&](RenderDevice& d) { canvas->Draw(d); });
            ExpectSame(Compare(a, b, Draw([](RenderDevice&) {}), 1), 1);
        }
}

TEST(TrimMesh, CutsQuadsAndTrianglesToTheTextureRect) {
    // A quad over the whole frame (uv 0..1) at 0..100 x 0..100, y up like a canvas.
    auto quad = [] {
        std::vector<Vertex> v{{{0, 0}, Color::white(), {0, 1}},
                              {{0, 100}, Color::white(), {0, 0}},
                              {{100, 100}, Color::white(), {1, 0}},
                              {{100, 0}, Color::white(), {1, 1}}};
        return v;
    };
    std::vector<Vertex> v = quad();
    std::vector<int> idx{0, 1, 2, 0, 2, 3};
    TrimMesh(v, idx, {0.25f, 0.5f, 0.5f, 0.25f});
    ASSERT_EQ(v.size(), 4u);  // still one quad, corners in the same order
    EXPECT_EQ(idx, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(v[0].pos, (Vector2{25, 25}));
    EXPECT_EQ(v[2].pos, (Vector2{75, 50}));
    EXPECT_EQ(v[0].uv, (Vector2{0, 1}));
    EXPECT_EQ(v[2].uv, (Vector2{1, 0}));

    // A quad that misses the texture's part is dropped; a whole rect changes nothing.
    v = quad();
    idx = {0, 1, 2, 0, 2, 3};
    for (Vertex& x : v) x.uv.x *= 0.2f;
    TrimMesh(v, idx, {0.5f, 0, 0.5f, 1});
    EXPECT_TRUE(idx.empty());
    v = quad();
    idx = {0, 1, 2, 0, 2, 3};
    TrimMesh(v, idx, {0, 0, 1, 1});
    EXPECT_EQ(v.size(), 4u);

    // A triangle (a radial fan's piece) is cut to the part and fanned; the area left is
    // the part's share of it, and every uv lands inside the texture.
    v = {{{50, 50}, Color::white(), {0.5f, 0.5f}},
         {{100, 100}, Color::white(), {1, 0}},
         {{50, 100}, Color::white(), {0.5f, 0}}};
    idx = {0, 1, 2};
    TrimMesh(v, idx, {0, 0, 0.75f, 1});
    float area = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vector2 a = v[size_t(idx[t])].pos, b = v[size_t(idx[t + 1])].pos, c = v[size_t(idx[t + 2])].pos;
        area += ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    EXPECT_NEAR(area, 1250 - 312.5f, 1e-2f);  // winding kept: still positive
    for (int i : idx) {
        EXPECT_GE(v[size_t(i)].uv.x, -1e-5f);
        EXPECT_LE(v[size_t(i)].uv.x, 1 + 1e-5f);
    }
}

// An interface image must show at every raster scale: a uv a rounding error past the
// trimmed texture's edge once made the software renderer drop the whole image.
TEST(TrimmedInterfaceImage, ShowsAtEveryRasterScale) {
    engine::Engine engine;
    auto device = SdlRenderDevice::Offscreen(200, 200);
    ASSERT_TRUE(device);
    Graphics::SetDevice(device.get());
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    auto* image = CreateRect("Badge", root, {.sizeDelta = {88, 88}})->gameObject().AddComponent<Image>();
    for (float scale : {1.0f, 1.1f, 1.2f, 1.375f, 1.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        image->sprite = TextureCache::Load("ui/icons/lock.svg", {}, scale);
        device->BeginFrame({0, 0, 0, 0});
        canvas->Draw(*device);
        device->EndFrame();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        device->ReadPixels(rgba, w, h);
        int lit = 0;
        for (size_t i = 3; i < rgba.size(); i += 4) lit += rgba[i] > 0;
        EXPECT_GT(lit, 88 * 88 / 2);
    }
    Graphics::SetDevice(nullptr);
}
