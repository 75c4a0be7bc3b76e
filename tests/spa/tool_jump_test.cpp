// The bob of the current stage's button, and what its removal stops.
#include "spa/tool_jump.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/scene_manager.h"
#include "tests/support/harness.h"

using namespace game;

namespace {

using engine::GameObject;
using engine::Tween;

TEST(ToolJump, BobsAQuarterUnitAndItsRemovalStopsEveryBobAndPulse) {
    testing_support::Harness h;
    engine::SceneManager::Register("tool_jump.test", 981, [](engine::Scene&) {});
    h.Load("tool_jump.test");
    GameObject* button = GameObject::Create("Btn0");
    button->transform().SetPosition({2, 1, 0});
    auto* bob = button->AddComponent<ToolJump>();
    // A tool pulsing at its home, as a drag tool's pulse does.
    GameObject* tool = GameObject::Create("Soap");
    engine::TweenId pulse = Tween::Scale(tool, {105, 105, 100}, 0.32f).Loops(-1, engine::LoopType::Yoyo);
    ToolJump::Track(pulse, tool);

    h.Seconds(0.42f);
    EXPECT_NEAR(button->transform().position().y, 1.25f, 1e-3f);
    EXPECT_FLOAT_EQ(button->transform().position().x, 2);
    h.Seconds(0.42f);  // the spring's way down ends on the start
    EXPECT_NEAR(button->transform().position().y, 1.0f, 1e-3f);
    h.Seconds(0.2f);  // a cycle takes 0.86 s: on its way up again
    EXPECT_GT(button->transform().position().y, 1.05f);

    GameObject::Destroy(bob);
    h.Frames(1);
    EXPECT_FALSE(Tween::IsActive(pulse));
    h.Seconds(ToolJump::kReturnTime);
    EXPECT_NEAR(button->transform().position().y, 1.0f, 1e-4f);
    h.Seconds(1);
    EXPECT_NEAR(button->transform().position().y, 1.0f, 1e-4f);  // no bob left
    EXPECT_EQ(ToolJump::trackedCount(), 0u);
}

}  // namespace
