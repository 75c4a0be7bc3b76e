// Plays scripts/game.play in-process: the whole game from a fresh install, the girl
// from the splash to the final scene, a new start, the boy to the final scene.
#include <gtest/gtest.h>

#include "core/level_keys.h"
#include "tests/support/game_script.h"

TEST(GameScript, TheGirlAndTheBoyPlayFromTheSplashToTheStage) {
    testing_support::ScreenShapeScope shape({1280, 720});
    testing_support::Harness h;
    auto out = testing_support::PlayGameScript(h, "game.play", "splash LandScape");
    EXPECT_TRUE(out.finished) << "stopped at command " << out.stoppedAt;
    EXPECT_FALSE(out.failed) << out.error;
    EXPECT_EQ(game::levels::Get(game::levels::kFemale), 3);
    EXPECT_EQ(game::levels::Get(game::levels::kMale), 2);
}
