// Particles: bursts, rate emission, lifetime, the shared step and world-pass drawing.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"
#include "platform/present/particle_system.h"

using namespace present;
using engine::Engine;
using engine::GameObject;

namespace {

// Records the texture and first corner of every draw.
class DrawLog : public RenderDevice {
public:
    // The vertices come as a span that owns nothing, so the corner is copied out during the call.
    // Texture ids show the draw order, corners show where each particle was.
    std::vector<std::pair<uint32_t, Vector2>> calls;
    TextureId CreateTexture(int, int, const uint8_t*) override { return {}; }
    void DestroyTexture(TextureId) override {}
    void BeginFrame(Color) override {}
    void DrawGeometry(TextureId t, std::span<const Vertex> v, std::span<const int>) override {
        calls.emplace_back(t.id, v[0].pos);
    }
    void SetClip(std::optional<Rect>) override {}
    void EndFrame() override {}
    Vector2 outputSize() const override { return {1280, 720}; }
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Register("particles.test", 1303, [](engine::Scene&) {});
        engine.LoadSceneNow("particles.test");
        // A fixed seed makes the random choices of the particles the same in every run.
        engine::Random::InitState(7);
    }
    ParticleSystem* Make(const char* name) {
        auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
        // Equal ends leave nothing to chance: each particle lives exactly one second unless a test
        // sets another range.
        ps->startLifetime = {1, 1};
        return ps;
    }
    // The member shares its name with the namespace. Lookup before :: considers only namespaces
    // and types, so engine::Random inside this class still means the namespace.
    Engine engine;
};

}  // namespace

TEST_F(ParticleTest, BurstLivesItsLifetimeThenIsGone) {
    ParticleSystem* ps = Make("Burst");
    // Stopped first, so that emission over time adds nothing to the 25; Emit works on a stopped
    // system all the same.
    ps->Stop();
    ps->Emit(25);
    EXPECT_EQ(ps->particleCount(), 25);
    engine.StepSeconds(0.9f);
    EXPECT_EQ(ps->particleCount(), 25);
    // 0.9 + 0.2 = 1.1 seconds, past the lifetime of one second.
    engine.StepSeconds(0.2f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleTest, RateEmitsOverTimeAndOneShotStopsAfterItsDuration) {
    ParticleSystem* loop = Make("Loop");
    loop->rateOverTime = 30;
    // Ten seconds outlast the test, so no particle dies and the count equals the number emitted:
    // 30 in one second here, and 20 * 0.5 = 10 for the one-shot below.
    loop->startLifetime = {10, 10};
    ParticleSystem* once = Make("Once");
    once->looping = false;
    once->duration = 0.5f;
    once->rateOverTime = 20;
    once->startLifetime = {10, 10};
    engine.StepSeconds(1);  // both advance in the one physics hook
    // One either way is allowed for a particle that falls due right at the end of the second.
    EXPECT_NEAR(loop->particleCount(), 30, 1);
    EXPECT_EQ(once->particleCount(), 10);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
}

TEST_F(ParticleTest, GravityPullsAndDisablingClears) {
    ParticleSystem* ps = Make("Fall");
    ps->Stop();
    ps->startSpeed = {0, 0};
    ps->gravity = {0, -10};
    ps->maxParticles = 3;
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 3);  // capped
    ps->transform().SetPosition({0, 0});
    // Half the lifetime, so the three are still alive and it is the deactivation below that
    // removes them, without a further step.
    engine.StepSeconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, DrawsAtItsSortingOrderAndReplaysWithTheSameSeed) {
    DrawLog device;
    Graphics::SetDevice(&device);
    GameObject::Create("Camera")->AddComponent<Camera>();
    auto sprite = [](uint32_t id, int order) {
        GameObject::Create("S")->AddComponent<SpriteRenderer>(
            SpriteDef{.sprite = {.texture = {id, 10, 10}, .size = {10, 10}}, .order = order});
    };
    sprite(1, 0);
    sprite(2, 10);
    auto burst = [&](uint64_t seed) {
        // Seeded anew for each burst, so that the result depends on the seed alone and not on what
        // earlier bursts drew from the generator.
        engine::Random::InitState(seed);
        ParticleSystem* ps = Make("Sparkles");
        ps->Stop();
        ps->sprite = {.texture = {9, 10, 10}, .size = {10, 10}};
        // Between the two sprites' orders of 0 and 10, so the sparkles must be drawn after texture
        // 1 and before texture 2.
        ps->sortingOrder = 5;
        ps->Emit(3);
        engine.StepFrames(2);
        // Only the draws of the DrawWorld call below are to be compared.
        device.calls.clear();
        DrawWorld(device);
        GameObject::Destroy(&ps->gameObject());
        engine.StepFrames(1);
        // Returned as a copy, so the next burst's clear does not touch the result kept in first.
        return device.calls;
    };
    const auto first = burst(11);
    std::vector<uint32_t> textures;
    for (const auto& [texture, corner] : first) textures.push_back(texture);
    EXPECT_EQ(textures, (std::vector<uint32_t>{0, 1, 9, 9, 9, 2}));  // clear, then by order
    EXPECT_EQ(burst(11), first);
    EXPECT_NE(burst(12), first);
    // The device is a local of this test, so the pointer to it must be taken back before it goes
    // out of scope.
    Graphics::SetDevice(nullptr);
}
