// scripts/stage.play in-process: the girl's stage from decoration to the final scene
// and Home, seeded for a score of 5; the game's clock back at scale 1 at the end.
#include <gtest/gtest.h>

#include "platform/engine/time.h"
#include "platform/store/prefs.h"
#include "tests/support/game_script.h"

namespace {

TEST(StageScript, PlaysTheContestToTheFinalSceneAndHome) {
    for (engine::Vector2 screen : {engine::Vector2{1280, 720}, engine::Vector2{1024, 768}}) {
        testing_support::ScreenShapeScope shape(screen);
        testing_support::Harness h(6);
        auto out = testing_support::PlayGameScript(h, "stage.play", "1.CharacterSelection");
        EXPECT_TRUE(out.finished) << "stopped at command " << out.stoppedAt;
        EXPECT_FALSE(out.failed) << out.error;
        EXPECT_EQ(engine::Time::timeScale, 1);
        EXPECT_FLOAT_EQ(store::Prefs::GetFloat("BronzeStar"), 20);
    }
}

}  // namespace
