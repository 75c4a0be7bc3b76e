// The X error handler behind GuardX11Errors.
#include "platform/present/sdl/x11_guard.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

#include "platform/engine/log.h"

#if defined(MAKEOVER_X11)
#include <X11/Xlib.h>
#endif

namespace present::sdl {
namespace {
std::atomic<bool> lost{false};
#if defined(MAKEOVER_X11)
unsigned long watched = 0;  // the game window's X id
Display* display = nullptr;  // its connection, to flush errors at shutdown

int OnXError(Display*, XErrorEvent* e) {
    // BadWindow / BadDrawable on our window, or a shared-memory put into it: gone.
    if (e->error_code == BadWindow || e->error_code == BadDrawable || e->resourceid == watched) {
        if (!lost.exchange(true)) engine::Log::Warn("Backend: the window was closed from outside; stopping");
        return 0;
    }
    engine::Log::Warn("Backend: X error {} (request {}.{}) ignored", int(e->error_code), int(e->request_code),
                      int(e->minor_code));
    return 0;
}
#endif
}  // namespace

void GuardX11Errors(SDL_Window* window) {
#if defined(MAKEOVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watched = info.info.x11.window;
    display = info.info.x11.display;
    XSetErrorHandler(OnXError);
#else
    (void)window;
#endif
}

bool windowLost() { return lost.load(); }

void DrainX11Errors() {
#if defined(MAKEOVER_X11)
    // X errors arrive with the next round trip; take them while our handler is in place.
    if (display) XSync(display, False);
    display = nullptr;
#endif
}

}  // namespace present::sdl
