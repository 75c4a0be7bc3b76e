// The built-in demo scene "demo": every piece of the engine in one scene (world
// sprites, a dragged collider, a dancing figure, particles, a baked mark layer, every
// interface control, a toast and a click sound). It starts the game while the game's
// splash scene is not registered, and gives play scripts (scripts/demo.play)
// something to tap. Its object names are listed in docs/scripting.md.
#pragma once

namespace app {

// Registers "demo" unless a scene of that name is registered already.
void RegisterDemoScene();

}  // namespace app
