// The marks' layer on the offscreen software device: settled marks baked into one
// texture look as they did drawn one by one, go in in batches, are baked again after
// Invalidate and vanish with Clear; a device without render targets gets every mark.
#include "spa/mark_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/tween.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "tests/present/ui_test_support.h"

using namespace game;

namespace {

using engine::GameObject;
using engine::Tween;
using present::SdlRenderDevice;

int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

class MarkLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Register("mark_layer.test", 982, [](engine::Scene&) {});
        engine.LoadSceneNow("mark_layer.test");
        device = SdlRenderDevice::Offscreen(320, 180);
        ASSERT_TRUE(device);
        present::Graphics::SetDevice(device.get());
        present::Graphics::SetDrawEveryFrame(true);  // as in a window
        auto* cam = GameObject::Create("Camera")->AddComponent<present::Camera>();
        cam->orthographicSize = 4.5f;  // 20 px per world unit
        // A soft-edged dab, as the foam and mask marks are.
        std::vector<uint8_t> dab(8 * 8 * 4);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                uint8_t* p = &dab[size_t(y * 8 + x) * 4];
                p[0] = 155, p[1] = 214, p[2] = 122;
                p[3] = uint8_t(std::clamp(255 - 36 * (std::abs(2 * x - 7) + std::abs(2 * y - 7)) / 2, 0, 255));
            }
        sprite = present::TextureCache::FromPixels("spa.dab", 8, 8, dab.data());
        // MaskPlace as the scene has it: a 0.01 scale, marks at scale 100.
        place = GameObject::Create("MaskPlace");
        place->transform().SetLocalScale({0.01f, 0.01f, 1});
        layer = place->AddComponent<MarkLayer>();
        layer->area = {-700, -400, 1400, 800};
    }
    void TearDown() override {
        present::Graphics::SetDrawEveryFrame(false);
        present::Graphics::SetDevice(nullptr);
    }

    // A mark at a local spot; `settling` keeps a tween on it, as a new mark has.
    GameObject* Mark(int i, bool settling = false) {
        GameObject* g = GameObject::Create("Foam", &place->transform());
        g->transform().SetLocalPosition({-600 + float(i % 13) * 100, float(i % 5) * 120 - 240, 0});
        g->transform().SetLocalRotation(float(i % 4) * 25);
        g->transform().SetLocalScale({100, 100, 100});
        auto* m = g->AddComponent<SpaMark>();
        m->sprite = sprite;
        m->size = {1.6f, 1.6f};  // whole pixels: a tie at half a pixel may round either way
        m->color.a = 0.6f + 0.03f * float(i % 10);
        if (settling) Tween::LocalMove(g, {0, 0, -2}, 100).Delay(100);
        return g;
    }
    std::vector<uint8_t> World() {
        device->BeginFrame({0, 0, 0, 1});
        present::DrawWorld(*device);
        device->EndFrame();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        device->ReadPixels(rgba, w, h);
        return rgba;
    }
    // Draws until no new image is under way; the frames it took.
    int Settle() {
        int frames = 0;
        do {
            World();
            ++frames;
        } while (layer->stats().rebuilding && frames < 1000);
        return frames;
    }
    // The image the marks make baked in one go, as a reference.
    std::vector<uint8_t> BakedAtOnce() {
        const int budget = layer->rebakeBudget;
        layer->rebakeBudget = 1 << 30;
        layer->Clear();
        auto once = World();
        EXPECT_FALSE(layer->stats().rebuilding);
        layer->rebakeBudget = budget;
        return once;
    }

    engine::Engine engine;
    std::unique_ptr<SdlRenderDevice> device;
    present::Sprite sprite;
    GameObject* place = nullptr;
    MarkLayer* layer = nullptr;
};

TEST_F(MarkLayerTest, BakedMarksLookAsTheyDidOneByOne) {
    std::vector<GameObject*> marks;
    for (int i = 0; i < 30; ++i) marks.push_back(Mark(i, true));
    const auto oneByOne = World();
    EXPECT_EQ(layer->stats().direct, 30);
    EXPECT_FALSE(layer->stats().usesTexture);

    for (GameObject* m : marks) Tween::KillTarget(m);
    const auto baked = World();
    EXPECT_EQ(layer->stats().baked, 30);
    EXPECT_EQ(layer->stats().direct, 0);
    EXPECT_TRUE(layer->stats().usesTexture);
    EXPECT_LE(MaxDifference(oneByOne, baked), 3);
}

TEST_F(MarkLayerTest, NewMarksGoInInBatchesAndTheDrawsStayFewHoweverManyThereAre) {
    for (int i = 0; i < 1000; ++i) Mark(i);
    Settle();
    EXPECT_EQ(layer->stats().baked, 1000);
    // New marks are drawn one by one until a batch is complete.
    for (int i = 0; i < MarkLayer::kBakeBatch - 1; ++i) Mark(i);
    World();
    EXPECT_EQ(layer->stats().direct, MarkLayer::kBakeBatch - 1);
    EXPECT_EQ(layer->stats().bakedNow, 0);
    Mark(0);
    World();
    EXPECT_EQ(layer->stats().bakedNow, MarkLayer::kBakeBatch);
    EXPECT_EQ(layer->stats().direct, 0);
    // One still settling stays on top, drawn by itself.
    Mark(1, true);
    World();
    EXPECT_EQ(layer->stats().direct, 1);
    EXPECT_EQ(layer->stats().baked, 1000 + MarkLayer::kBakeBatch);
}

TEST_F(MarkLayerTest, InvalidateBakesAgainAndClearLeavesNothing) {
    const auto bare = World();
    std::vector<GameObject*> marks;
    for (int i = 0; i < 20; ++i) marks.push_back(Mark(i));
    const auto full = World();
    ASSERT_GT(MaxDifference(bare, full), 50);

    // Shrunk in place, as the shower does: the image must follow.
    for (GameObject* m : marks) m->transform().SetLocalScale({40, 40, 0});
    layer->Invalidate();
    const int before = layer->stats().rebakes;
    const auto shrunk = World();
    EXPECT_EQ(layer->stats().rebakes, before + 1);
    EXPECT_EQ(layer->stats().baked, 20);
    for (GameObject* m : marks) Tween::LocalMove(m, {0, 0, -2}, 100);  // drawn one by one for the reference
    layer->Invalidate();
    EXPECT_LE(MaxDifference(World(), shrunk), 3);

    for (GameObject* m : marks) GameObject::Destroy(m);
    layer->Clear();
    engine.StepFrames(1);
    EXPECT_EQ(MaxDifference(World(), bare), 0);
    EXPECT_FALSE(layer->stats().usesTexture);
}

TEST_F(MarkLayerTest, AFullBakeLeavesOutMarksCoveredByLaterOnesAndLooksTheSame) {
    // Round bubbles: opaque out to 5 of 16 pixels from the centre, soft to 8.
    std::vector<uint8_t> bubble(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const float r = std::hypot(float(x) - 7.5f, float(y) - 7.5f);
            uint8_t* p = &bubble[size_t(y * 16 + x) * 4];
            p[0] = uint8_t(200 + (x * 3) % 50), p[1] = 230, p[2] = 255;
            p[3] = uint8_t(r <= 5 ? 255 : r >= 8 ? 0 : 255 * (8 - r) / 3);
        }
    const present::Sprite round = present::TextureCache::FromPixels("spa.bubble", 16, 16, bubble.data());
    engine::Random::InitState(5);
    for (int i = 0; i < 1500; ++i) {
        GameObject* g = GameObject::Create("Foam", &place->transform());
        // On whole pixels (5 local units each), so both ways round alike.
        g->transform().SetLocalPosition(
            {5 * float(engine::Random::Range(-110, 111)), 5 * float(engine::Random::Range(-50, 51)), 0});
        g->transform().SetLocalScale({100, 100, 100});
        auto* m = g->AddComponent<SpaMark>();
        m->sprite = round;
        m->size = {2, 2};  // 40 pixels
        m->opaqueCore = 5.f / 16;
        m->reach = 0.5f;
    }
    layer->bakeSettled = false;
    const auto oneByOne = World();
    layer->bakeSettled = true;
    Settle();
    const auto baked = World();
    EXPECT_EQ(layer->stats().baked, 1500);
    EXPECT_GT(layer->stats().hidden, 400);  // all but the newest and those at the edges
    // Hundreds of soft edges on each other: a few steps of 8-bit rounding in the
    // target's premultiplied pixels.
    EXPECT_LE(MaxDifference(oneByOne, baked), 6);

    // What was left out changes nothing: the same bake with every mark in it.
    for (engine::Transform* t : place->transform().children()) t->gameObject().GetComponent<SpaMark>()->opaqueCore = 0;
    layer->Invalidate();
    Settle();
    EXPECT_EQ(MaxDifference(World(), baked), 0);
    EXPECT_EQ(layer->stats().hidden, 0);
}

TEST_F(MarkLayerTest, ALongLatherChangedInPlaceIsBakedAgainOverSomeFramesWhileTheOldImageStays) {
    std::vector<GameObject*> marks;
    for (int i = 0; i < 1000; ++i) marks.push_back(Mark(i));
    Settle();
    const auto before = World();
    for (GameObject* m : marks) m->transform().SetLocalScale({60, 60, 0});
    layer->Invalidate();
    const int frames = (1000 + MarkLayer::kRebakeBudget - 1) / MarkLayer::kRebakeBudget;
    for (int f = 1; f < frames; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(MaxDifference(World(), before), 0);
        EXPECT_TRUE(layer->stats().rebuilding);
    }
    const auto after = World();
    EXPECT_FALSE(layer->stats().rebuilding);
    EXPECT_GT(MaxDifference(after, before), 50);
    // The same as baking the shrunk marks from nothing in one go.
    EXPECT_EQ(MaxDifference(BakedAtOnce(), after), 0);
}

// The first image of a long lather (the layer's first draw, or after a change of
// resolution) is made over frames too; once made it is the image one bake makes.
TEST_F(MarkLayerTest, TheFirstImageOfALongLatherIsMadeOverFramesAndEndsAsOneBakeWould) {
    for (int i = 0; i < 1000; ++i) Mark(i);
    const auto bare = [&] {
        layer->SetEnabled(false);
        auto nothing = World();
        layer->SetEnabled(true);
        return nothing;
    }();
    // The first draw: no mark is drawn one by one, the image fills over a few frames.
    World();
    EXPECT_TRUE(layer->stats().rebuilding);
    EXPECT_LE(layer->stats().bakedNow, layer->rebakeBudget);
    EXPECT_EQ(layer->stats().direct, 0);
    const int frames = Settle();
    EXPECT_GE(frames, 2);
    EXPECT_EQ(layer->stats().baked, 1000);
    const auto spread = World();
    EXPECT_EQ(MaxDifference(BakedAtOnce(), spread), 0);

    // Half the pixels per unit, as a smaller window gives: the old image stays up, drawn
    // to scale, while the new one is made.
    auto* cam = present::Camera::main();
    cam->orthographicSize = 9;
    const auto first = World();
    EXPECT_TRUE(layer->stats().rebuilding);
    EXPECT_TRUE(layer->stats().usesTexture);
    EXPECT_GT(MaxDifference(first, bare), 50);
    Settle();
    const auto resized = World();
    EXPECT_EQ(MaxDifference(BakedAtOnce(), resized), 0);

    // Frames drawn only now and then (headless screenshots): each shows every mark.
    present::Graphics::SetDrawEveryFrame(false);
    cam->orthographicSize = 4.5f;
    const auto shot = World();
    EXPECT_FALSE(layer->stats().rebuilding);
    EXPECT_EQ(layer->stats().baked, 1000);
    EXPECT_EQ(MaxDifference(shot, spread), 0);
}

TEST(MarkLayerWithoutTargets, DrawsEveryMarkEachFrame) {
    ui_test::RecordingDevice recorder;
    engine::Engine engine;
    engine::SceneManager::Register("mark_layer.plain", 983, [](engine::Scene&) {});
    engine.LoadSceneNow("mark_layer.plain");
    present::Graphics::SetDevice(&recorder);
    GameObject::Create("Camera")->AddComponent<present::Camera>();
    GameObject* place = GameObject::Create("MaskPlace");
    auto* layer = place->AddComponent<MarkLayer>();
    const uint8_t px[4] = {255, 255, 255, 255};
    present::Sprite dot = present::TextureCache::FromPixels("spa.dot", 1, 1, px);
    for (int i = 0; i < 40; ++i) {
        auto* m = GameObject::Create("Foam", &place->transform())->AddComponent<SpaMark>();
        m->sprite = dot;
    }
    for (int frame = 0; frame < 2; ++frame) {
        recorder.BeginFrame({});
        present::DrawWorld(recorder);
        EXPECT_EQ(layer->stats().direct, 40);
        EXPECT_FALSE(layer->stats().usesTexture);
    }
    present::Graphics::SetDevice(nullptr);
}

}  // namespace
