// The achievement overlay: one interface layer in the survivors scene with the
// achievement button (and its badge), the two notices, the achievement panel and the
// achievement store, above every scene. Built once per run by the splash, or by the
// app before a first scene chosen on the command line; a second call does nothing.
//
//   AchBtn           round trophy button at the top left, next to Home: opens the panel;
//                    hidden in the splash, the menu and the loading screen
//   AchBadge         red circle on it with the count (AchBadgeText), hidden at 0
//   AchievementPanel the panel: rows Ach0 .. Ach6 (AchievementItem), AchClose, Cheer
//   ProgressNotice   "<key>" with the points so far and "+<amount>" (2 s)
//   UnlockNotice     "<key> Achievment Is Completed." (2 s)
#pragma once

#include <vector>

#include "achievements/achievement.h"
#include "platform/engine/game_object.h"
#include "platform/present/texture_cache.h"

namespace scenes {

// The game's achievements (the seven keys the game adds to).
std::vector<game::Achievement> GameAchievements();

// Returns the overlay's root (the existing one when already built).
engine::GameObject* BuildAchievementOverlay();
// Its art, added to `art`: the button's, which the first scene folds into its own first
// batch, and that of what stays hidden until it opens or plays (the panel, the notices).
void AchievementButtonArt(std::vector<present::ArtRequest>& art);
void AchievementHiddenArt(std::vector<present::ArtRequest>& art);

}  // namespace scenes
