// The game's run: settings, data folders, the preference store, the backend, the
// engine with its hooks, the game's scenes, then frames until quit, --frames or the
// end of the play script.
#pragma once

#include "app/options.h"

namespace app {

// Returns the exit code of the run (see options.h).
int RunGame(const Options& options);

}  // namespace app
