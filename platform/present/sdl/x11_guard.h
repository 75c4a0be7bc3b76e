// On X11, an error about the game's window (another program destroyed it) would end
// the process in Xlib's default handler, before the store is committed. The guard
// takes those errors instead: it notes the window as lost, and the backend stops the
// game the normal way at the next poll. Other X errors are logged and survived.
// Elsewhere (Wayland, the dummy driver, headless) it does nothing.
#pragma once

struct SDL_Window;

namespace present::sdl {

void GuardX11Errors(SDL_Window* window);
// The window the guard watches was destroyed from outside.
bool windowLost();
// Waits for the errors of requests already sent (the window's own destruction among
// them), so none reaches Xlib's default handler once SDL shuts its video down.
void DrainX11Errors();

}  // namespace present::sdl
