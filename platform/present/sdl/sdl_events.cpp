// Listener list for SDL events and window-to-output coordinate conversion.
#include "platform/present/sdl/sdl_events.h"

#include <SDL.h>

#include <vector>

#include "platform/present/screen.h"

namespace present::sdl {

namespace {
struct Listener {
    int id;
    EventListener fn;
};
struct State {
    std::vector<Listener> listeners;
    int nextId = 1;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

// Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a newer
// listener.
int AddEventListener(EventListener listener) {
    State& s = state();
    s.listeners.push_back({s.nextId, std::move(listener)});
    return s.nextId++;
}

void RemoveEventListener(int id) {
    std::erase_if(state().listeners, [id](const Listener& l) { return l.id == id; });
}

// A listener removed by an earlier one during this event is still called for it, so what it
// captures must live until the dispatch ends.
void Dispatch(const SDL_Event& event) {
    // A copy, so listeners may add or remove listeners.
    std::vector<Listener> now = state().listeners;
    for (Listener& l : now) l.fn(event);
}

void SetWindow(SDL_Window* window, SDL_Renderer* renderer) {
    state().window = window;
    state().renderer = renderer;
}

engine::Vector2 WindowToScreen(float x, float y) {
    State& s = state();
    if (!s.window || !s.renderer) return {x, y};
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(s.window, &ww, &wh);
    SDL_GetRendererOutputSize(s.renderer, &pw, &ph);
    // A window without area would divide by zero below.
    if (ww <= 0 || wh <= 0) return {x, y};
    // Scales each axis by output pixels per window point: with 800 points across 1600 pixels, x
    // 100 becomes 200.
    return {x * float(pw) / float(ww), y * float(ph) / float(wh)};
}

// On a 1280 x 720 screen, (0.5, 0.5) becomes (640, 360).
engine::Vector2 TouchToScreen(float nx, float ny) {
    const engine::Vector2 out = Screen::size();
    return {nx * out.x, ny * out.y};
}

}  // namespace present::sdl
