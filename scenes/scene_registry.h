// Registers every scene of the game under its name and build index.
#pragma once

namespace scenes {
void RegisterGameScenes();
}
