// The window backend's SDL events, offered each frame to listeners (the input
// translation, debugging tools) during Backend::PollEvents, in the input phase's
// stead: events arrive before the engine steps the frame. Include SDL in the .cpp
// that reads the event; this header does not.
//
//   int id = present::sdl::AddEventListener([](const SDL_Event& e) { ... });
//
// Pointer coordinates of SDL mouse events are in window points; drawing and Input
// work in output pixels (they differ on high-density displays): convert with
// WindowToScreen. Touch events carry 0..1 coordinates: TouchToScreen. SDL also
// reports each touch as mouse events with which == SDL_TOUCH_MOUSEID: take one of
// the two, or one finger press shows up twice. The backend itself only acts on
// SDL_QUIT (Backend::quitRequested); everything else is the listeners' to read.
#pragma once

#include <functional>

#include "platform/engine/math.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace present::sdl {

using EventListener = std::function<void(const SDL_Event&)>;

// Listeners run in the order they were added. Adding or removing one from inside a
// listener takes effect with the next event.
int AddEventListener(EventListener listener);
void RemoveEventListener(int id);
// Hands one event to every listener (the backend's poll; tests may inject events).
void Dispatch(const SDL_Event& event);

engine::Vector2 WindowToScreen(float x, float y);
engine::Vector2 TouchToScreen(float nx, float ny);

// The window the conversions use; set by the backend (null headless: 1 to 1, and
// touches map onto Screen::size()).
void SetWindow(SDL_Window* window, SDL_Renderer* renderer);

}  // namespace present::sdl
