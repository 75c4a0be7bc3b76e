// Plays scripts/spa.play in-process: from character selection through the whole
// girl's spa and the whole boy's spa, each tool dragged over the face by the pointer.
// The script's points are pixels of a 1280 x 720 screen.
#include <gtest/gtest.h>

#include "core/level_keys.h"
#include "tests/support/game_script.h"

using namespace game;

TEST(SpaScript, PlaysBothSpasToTheEnd) {
    testing_support::ScreenShapeScope shape({1280, 720});
    testing_support::Harness h;
    auto out = testing_support::PlayGameScript(h, "spa.play", "1.CharacterSelection");
    EXPECT_TRUE(out.finished) << "stopped at command " << out.stoppedAt;
    EXPECT_FALSE(out.failed) << out.error;
    // The girl's part ends in makeup, which raises her level on entry.
    EXPECT_EQ(levels::Get(levels::kFemale), 2);
    // The script ends in the boy's wardrobe, which raises his level on entry.
    EXPECT_EQ(levels::Get(levels::kMale), 2);
    EXPECT_GT(out.screenshots, 0);
}
