// Plays scripts/spa.play in-process, as the game loop runs a --script: from character
// selection through the whole girl's spa and the whole boy's spa, each tool dragged
// over the face by the pointer. The runner ticks before every frame until the script
// ends; screenshots are counted, not drawn (no device). The script's points are
// pixels of a 1280 x 720 screen.
#include <gtest/gtest.h>

#include <string>

#include "core/char_selection_obj.h"
#include "core/game_manager.h"
#include "core/level_keys.h"
#include "core/multi_rez.h"
#include "platform/engine/log.h"
#include "platform/present/input.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/event_system.h"
#include "platform/services/device.h"
#include "platform/services/play_script.h"
#include "scenes/scene_registry.h"
#include "tests/support/harness.h"

namespace {

TEST(SpaScript, PlaysBothSpasToTheEnd) {
    services::PlayParseResult parsed = services::LoadPlayScript(MAKEOVER_SOURCE_DIR "/scripts/spa.play");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const engine::Vector2 size{1280, 720};
    present::Canvas::SetScreenSize(size);
    MultiRez::screenSize = [size] { return size; };

    testing_support::Harness h;
    scenes::RegisterGameScenes();
    present::Input::Install();
    present::EventSystem::Reset();
    services::Device::Reset();
    engine::Log::ClearHistory();
    GameManager::ResetForTests();
    CharSelectionObj::ResetForTests();

    int screenshots = 0;
    services::PlayScriptRunner::Hooks hooks;
    hooks.screenshot = [&screenshots](const std::string&) { ++screenshots; };
    services::PlayScriptRunner runner(std::move(parsed.script), std::move(hooks));
    h.Load("1.CharacterSelection");
    constexpr int kFrameLimit = 60 * 60 * 5;
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        runner.Tick(testing_support::Harness::kStep);
        if (runner.finished()) break;
        h.Frames(1);
    }
    EXPECT_TRUE(runner.finished()) << "stopped at command " << runner.current();
    EXPECT_FALSE(runner.failed()) << runner.error();
    EXPECT_EQ(levels::Get(levels::kFemale), 1);
    EXPECT_EQ(levels::Get(levels::kMale), 1);
    EXPECT_GT(screenshots, 0);

    present::Canvas::SetScreenSize(std::nullopt);
    MultiRez::screenSize = nullptr;
}

}  // namespace
