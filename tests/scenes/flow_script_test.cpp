// Plays the game's scripts (scripts/flow.play, the demo tour, the achievements, the
// engine demo) in-process, the way the game loop runs a --script, on a screen of the
// shape given, so every control the script taps is reachable there.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/game_script.h"

namespace {

struct ScreenShape {
    const char* name;
    engine::Vector2 size;
    const char* script = "flow.play";
    const char* firstScene = "splash LandScape";
};

void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.name << " " << s.size.x << "x" << s.size.y << " " << s.script; }

class FlowScript : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(FlowScript, PlaysToTheEnd) {
    testing_support::ScreenShapeScope shape(GetParam().size);
    testing_support::Harness h;
    auto out = testing_support::PlayGameScript(h, GetParam().script, GetParam().firstScene);
    EXPECT_TRUE(out.finished) << "stopped at command " << out.stoppedAt;
    EXPECT_FALSE(out.failed) << out.error;
    EXPECT_GT(out.screenshots, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FlowScript,
                         ::testing::Values(ScreenShape{"Wide", {1280, 720}}, ScreenShape{"FourByThree", {1024, 768}},
                                           ScreenShape{"DemoTour", {1280, 720}, "demo.play"},
                                           ScreenShape{"Achievements", {1280, 720}, "achievements.play"},
                                           ScreenShape{"EngineDemo", {1280, 720}, "engine_demo.play", "demo"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
