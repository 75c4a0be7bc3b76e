// The built-in demo scene "demo": a room, a button and a sponge to drag. It starts
// the game while the game's splash scene is not registered, and gives play scripts
// (scripts/demo.play) something to tap. Its object names are listed in
// docs/scripting.md.
#pragma once

namespace app {

// Registers "demo" unless a scene of that name is registered already.
void RegisterDemoScene();

}  // namespace app
