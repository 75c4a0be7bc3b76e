// Registers every scene of the game under its name and build index, in the current
// engine (each world has its own registry).
#pragma once

#include <string>
#include <vector>

namespace scenes {
void RegisterGameScenes();
// The game's in-memory state (look, name, choice) back to what a fresh launch has;
// stored preferences are untouched. Used by a restart in the same process and by tests.
void ResetGameState();
// The names RegisterGameScenes registers (scenes added there later show up here
// without further work: the layout test walks this list).
std::vector<std::string> GameSceneNames();
}  // namespace scenes
