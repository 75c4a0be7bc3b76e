// Plays scripts/dressup.play in-process: the girl's makeup choices and wardrobe (the
// skirt rule with its vibration), makeup and spa showing her look, a restart that
// keeps her level, and the boy's wardrobe.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/level_keys.h"
#include "platform/services/device.h"
#include "tests/support/game_script.h"

TEST(DressUpScript, DressesTheGirlAndTheBoyAndKeepsTheLevelsOverARestart) {
    testing_support::ScreenShapeScope shape({1280, 720});
    testing_support::Harness h;
    auto out = testing_support::PlayGameScript(h, "dressup.play", "1.CharacterSelection");
    EXPECT_TRUE(out.finished) << "stopped at command " << out.stoppedAt;
    EXPECT_FALSE(out.failed) << out.error;
    EXPECT_EQ(game::levels::Get(game::levels::kFemale), 3);
    EXPECT_EQ(game::levels::Get(game::levels::kMale), 2);
    // After the restart only the boy's choices are in memory.
    const game::GameManager& gm = game::GameManager::Instance();
    EXPECT_EQ(gm.Shirt_Mesh, -1);
    EXPECT_EQ(gm.MaleLeg_Mesh, 3);
    EXPECT_EQ(gm.MaleShirt_Mesh, 4);
    EXPECT_EQ(gm.MaleShoesSp, 2);
}
