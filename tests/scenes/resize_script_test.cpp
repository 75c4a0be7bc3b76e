// Plays scripts/resize.play in-process: the window changes size in character
// selection, in the hub and while a spa tool is held, and every tap still lands on
// what is drawn (the figure picked where it stands, the soap working on the face).
#include <gtest/gtest.h>

#include "core/char_selection_obj.h"
#include "platform/present/screen.h"
#include "tests/support/game_script.h"

TEST(ResizeScript, TapsHitWhatIsDrawnAfterEveryResize) {
    testing_support::ScreenShapeScope shape({1280, 720});
    testing_support::Harness h;
    auto out = testing_support::PlayGameScript(h, "resize.play", "1.CharacterSelection");
    EXPECT_TRUE(out.finished) << "stopped at command " << out.stoppedAt;
    EXPECT_FALSE(out.failed) << out.error;
    EXPECT_EQ(game::CharSelectionObj::record.SelectedChar, 0);  // Lily, the one tapped
    EXPECT_FALSE(game::CharSelectionObj::record.Male_Bool);
    EXPECT_EQ(present::Screen::size(), (engine::Vector2{1280, 720}));
    // The dump taken at 1916 x 862 saw the letterboxed world and the figures' buttons in it.
    ASSERT_EQ(out.uiDumps.size(), 1u);
    const services::UiDump& wide = out.uiDumps[0];
    EXPECT_EQ(wide.screen, (engine::Vector2{1916, 862}));
    EXPECT_NEAR(wide.world.width, 862 * 16.f / 9, 0.5f);
    EXPECT_NEAR(wide.world.x, (1916 - 862 * 16.f / 9) / 2, 0.5f);
    int figures = 0;
    for (const auto& c : wide.controls)
        if (c.name.starts_with("Female") || c.name.starts_with("Male")) ++figures;
    EXPECT_EQ(figures, 6);
}
