// Plays scripts/makeup.play in-process: from character selection through the girl's
// hub into makeup, every painting task, page two and back to the hub.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/level_keys.h"
#include "tests/support/game_script.h"

TEST(MakeupScript, PaintsLipsShadeAndBlushAndReturnsToTheHub) {
    testing_support::ScreenShapeScope shape({1280, 720});
    testing_support::Harness h;
    auto out = testing_support::PlayGameScript(h, "makeup.play", "1.CharacterSelection");
    EXPECT_TRUE(out.finished) << "stopped at command " << out.stoppedAt;
    EXPECT_FALSE(out.failed) << out.error;
    // The script ends in the wardrobe, which raises the level again.
    EXPECT_EQ(game::levels::Get(game::levels::kFemale), 3);
    const game::GameManager& gm = game::GameManager::Instance();
    EXPECT_EQ(gm.LipsSp, 3);
    EXPECT_EQ(gm.EyeShadeSp, 1);
    EXPECT_EQ(gm.BlushOnSp, 2);
    EXPECT_EQ(gm.EyeLashSp, 2);
}
