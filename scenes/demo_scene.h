// The built-in demo scene "demo": every piece of the engine in one scene (world
// sprites, a dragged collider, a dancing figure, particles, a baked mark layer, every
// interface control, a toast and a click sound), started with --scene demo; it gives
// play scripts (scripts/engine_demo.play) something to tap. Its object names are
// listed in docs/scripting.md.
#pragma once

namespace scenes {

// Registers "demo" unless a scene of that name is registered already.
void RegisterDemoScene();

}  // namespace scenes
