// Wobble: the scale swings around its base, x against y, and returns when disabled.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/wobble.h"

using namespace present;
using engine::GameObject;

// Steps a Wobble frame by frame and reads its effect from the object's local scale: first the
// steady swing and its limits, then a kick that dies away.
TEST(Wobble, SquashesAndStretchesAroundTheBaseScaleAndRestoresIt) {
    engine::Engine engine;
    engine::SceneManager::Register("wobble.test", 1304, [](engine::Scene&) {});
    engine.LoadSceneNow("wobble.test");
    auto* go = GameObject::Create("Jelly");
    go->transform().SetLocalScale({2, 3, 1});
    auto* w = go->AddComponent<Wobble>();
    w->amplitude = 0.1f;
    w->frequency = 1;

    // Both start outside the expected 1.8..2.2, so the first sample replaces them.
    float minX = 10, maxX = 0;
    for (int i = 0; i < 60; ++i) {
        engine.StepFrames(1);
        const engine::Vector3 s = go->transform().localScale();
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        // Out of phase: when x is stretched, y is squashed.
        EXPECT_NEAR((s.x / 2 - 1) + (s.y / 3 - 1), 0, 1e-4f);
    }
    EXPECT_NEAR(maxX, 2.2f, 0.01f);
    EXPECT_NEAR(minX, 1.8f, 0.01f);

    w->SetEnabled(false);
    EXPECT_EQ(go->transform().localScale(), (engine::Vector3{2, 3, 1}));
}

TEST(Wobble, DampingSettlesAKick) {
    engine::Engine engine;
    engine::SceneManager::Register("wobble.damped", 1305, [](engine::Scene&) {});
    engine.LoadSceneNow("wobble.damped");
    auto* go = GameObject::Create("Button");
    auto* w = go->AddComponent<Wobble>();
    w->damping = 2;  // gone in half a second
    w->Kick(0.2f);
    engine.StepSeconds(0.25f);
    // The decay is linear: 0.2 * (1 - 2 * 0.25) = 0.1. An exponential one would leave about 0.121,
    // outside the tolerance.
    EXPECT_NEAR(w->currentAmplitude(), 0.1f, 0.01f);
    engine.StepSeconds(0.3f);
    // 0.55 s is past the end at 0.5 s, so exactly zero is expected.
    EXPECT_EQ(w->currentAmplitude(), 0);
    EXPECT_NEAR(go->transform().localScale().x, 1, 1e-6f);
}
