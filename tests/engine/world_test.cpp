// The engine is the world: two of them side by side keep their own scenes, clocks,
// sequences, tweens and random streams, and each steps only its own.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"

using namespace engine;

namespace {

struct Counter : Component {
    int updates = 0;
    int ticks = 0;
    void Update() override { ++updates; }
    Task Tick() {
        for (;;) {
            co_await Wait(0.5f);
            ++ticks;
        }
    }
};

// One small world: a scene with a counter that ticks every half second and a tween.
Counter* Populate(Engine& world, const char* scene) {
    Engine::Use use(world);
    SceneManager::Register(scene, 1, [](Scene& s) { s.Create("Counter")->AddComponent<Counter>(); });
    world.LoadSceneNow(scene);
    auto* counter = world.Find("Counter")->GetComponent<Counter>();
    counter->StartCoroutine(counter->Tick(), "tick");
    Tween::LocalMove(&counter->gameObject(), {10, 0, 0}, 1).Ease(Ease::Linear);
    Random::InitState(5);
    return counter;
}

TEST(World, TwoWorldsSideBySideStepIndependently) {
    Engine a;
    Counter* inA = Populate(a, "world.a");
    Engine b;
    Counter* inB = Populate(b, "world.b");
    EXPECT_EQ(&inA->world(), &a);
    EXPECT_EQ(&inB->world(), &b);
    EXPECT_EQ(&inB->gameObject().scene()->world(), &b);

    a.StepSeconds(1);  // 60 frames of a
    b.StepFrames(15);  // a quarter second of b

    EXPECT_EQ(inA->updates, 60);
    EXPECT_EQ(inB->updates, 15);
    EXPECT_EQ(inA->ticks, 2);
    EXPECT_EQ(inB->ticks, 0);
    EXPECT_NEAR(inA->transform().localPosition().x, 10, 1e-4f);
    EXPECT_NEAR(inB->transform().localPosition().x, 2.5f, 1e-4f);
    {
        Engine::Use use(a);
        EXPECT_EQ(Time::frameCount, 60);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "world.a");
        EXPECT_FALSE(SceneManager::IsRegistered("world.b"));  // each world its own registry
    }
    EXPECT_EQ(Time::frameCount, 15);  // b, made last, is current again
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "world.b");

    // The same seed gives each world the same stream, drawn independently.
    const int fromB = Random::Range(0, 1000000);
    int fromA;
    {
        Engine::Use use(a);
        fromA = Random::Range(0, 1000000);
    }
    EXPECT_EQ(fromA, fromB);

    // Slowing one world's clock leaves the other's alone.
    Time::timeScale = 0;
    b.StepSeconds(1);
    a.StepSeconds(0.5f);
    EXPECT_EQ(inB->ticks, 0);
    EXPECT_EQ(inA->ticks, 3);
}

TEST(World, AWorldDestroyedOutOfTurnLeavesTheOtherCurrent) {
    auto a = std::make_unique<Engine>();
    Engine b;
    a.reset();  // made first, destroyed first
    EXPECT_EQ(&Engine::Current(), &b);
    b.StepFrames(3);
    EXPECT_EQ(Time::frameCount, 3);
}

// Handles belong to their world: one kept from a world that is gone, or one of a world
// side by side, finds nothing in the current world, even where that world's table put
// an object of its own in the same slot.
TEST(World, AHandleResolvesOnlyInItsOwnWorld) {
    Handle gone;
    {
        Engine old;
        gone = GameObject::Create("old")->handle();
    }
    Engine a;
    GameObject* inA = GameObject::Create("a");
    EXPECT_EQ(inA->handle().index, gone.index);  // the same slot, in a new table
    EXPECT_EQ(HandleTable::Current().Get(gone), nullptr);
    EXPECT_EQ(Ref<GameObject>(inA).Get(), inA);

    Engine b;
    GameObject* inB = GameObject::Create("b");
    EXPECT_EQ(inB->handle().index, inA->handle().index);
    EXPECT_EQ(Ref<GameObject>(inA).Get(), nullptr);  // b is current: a's object is not here
    EXPECT_EQ(Ref<GameObject>(inB).Get(), inB);
    {
        Engine::Use use(a);
        EXPECT_EQ(Ref<GameObject>(inA).Get(), inA);
        EXPECT_EQ(Ref<GameObject>(inB).Get(), nullptr);
    }
    // An object is destroyed in its own world, whichever world is current, and leaves
    // its own world's table.
    const size_t live = a.handles().LiveCount();
    GameObject::Destroy(inA);
    a.StepFrames(1);
    EXPECT_EQ(Ref<GameObject>(inB).Get(), inB);
    EXPECT_LT(a.handles().LiveCount(), live);
    struct Loose : Object {};
    std::unique_ptr<Loose> loose;
    {
        Engine::Use use(a);
        loose = std::make_unique<Loose>();
    }
    const Handle h = loose->handle();
    const size_t before = a.handles().LiveCount();
    loose.reset();  // b is current
    EXPECT_EQ(a.handles().LiveCount(), before - 1);
    EXPECT_EQ(a.handles().Get(h), nullptr);
}

}  // namespace
