// Plays the game's scripts (scripts/flow.play, the demo tour) in-process, the way the game loop runs a --script: the
// runner ticks before every frame until the script ends. Screenshots are skipped (no
// drawing device); the taps, waits and expectations run as in the game, on a screen
// of the shape given, so every control the script taps is reachable there.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/char_selection_obj.h"
#include "core/game_manager.h"
#include "core/multi_rez.h"
#include "platform/engine/log.h"
#include "platform/present/audio/audio.h"
#include "platform/present/input.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/event_system.h"
#include "platform/services/device.h"
#include "platform/services/play_script.h"
#include "scenes/scene_registry.h"
#include "tests/support/harness.h"

namespace {

struct ScreenShape {
    const char* name;
    engine::Vector2 size;
    const char* script = "flow.play";
};

class FlowScript : public ::testing::TestWithParam<ScreenShape> {
protected:
    void TearDown() override {
        present::Canvas::SetScreenSize(std::nullopt);
        MultiRez::screenSize = nullptr;
    }
};

TEST_P(FlowScript, PlaysToTheEnd) {
    services::PlayParseResult parsed =
        services::LoadPlayScript(std::string(MAKEOVER_SOURCE_DIR "/scripts/") + GetParam().script);
    ASSERT_TRUE(parsed.ok()) << parsed.error;

    engine::Vector2 size = GetParam().size;
    present::Canvas::SetScreenSize(size);
    MultiRez::screenSize = [size] { return size; };

    testing_support::Harness h;
    scenes::RegisterGameScenes();
    present::Input::Install();
    present::EventSystem::Reset();
    present::AudioListener::SetVolume(1);
    services::Device::Reset();
    engine::Log::ClearHistory();
    GameManager::ResetForTests();
    CharSelectionObj::ResetForTests();

    int screenshots = 0;
    services::PlayScriptRunner::Hooks hooks;
    hooks.screenshot = [&screenshots](const std::string&) { ++screenshots; };
    services::PlayScriptRunner runner(std::move(parsed.script), std::move(hooks));
    h.Load("splash LandScape");
    constexpr int kFrameLimit = 60 * 60 * 5;  // far more than the script needs
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        runner.Tick(testing_support::Harness::kStep);
        if (runner.finished()) break;
        h.Frames(1);
    }
    EXPECT_TRUE(runner.finished()) << "stopped at command " << runner.current();
    EXPECT_FALSE(runner.failed()) << runner.error();
    EXPECT_GT(screenshots, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FlowScript,
                         ::testing::Values(ScreenShape{"Wide", {1280, 720}}, ScreenShape{"FourByThree", {1024, 768}},
                                           ScreenShape{"DemoTour", {1280, 720}, "demo.play"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
