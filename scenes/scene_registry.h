// Registers every scene of the game under its name and build index.
#pragma once

namespace scenes {
void RegisterGameScenes();
// The game's in-memory state (look, name, choice) back to what a fresh launch has;
// stored preferences are untouched. Used by a restart in the same process and by tests.
void ResetGameState();
}
