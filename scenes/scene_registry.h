// Registers every scene of the game under its name and build index.
#pragma once

#include <string>
#include <vector>

namespace scenes {
void RegisterGameScenes();
// The game's in-memory state (look, name, choice) back to what a fresh launch has;
// stored preferences are untouched. Used by a restart in the same process and by tests.
void ResetGameState();
// The names RegisterGameScenes registered (scenes added there later show up here
// without further work: the layout test walks this list).
const std::vector<std::string>& GameSceneNames();
}  // namespace scenes
