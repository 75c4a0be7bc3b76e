/*
 * Turns SDL events into calls on present::Input through one listener, which the game loop installs
 * before the first scene loads and removes after the last frame. Text entry runs the other way:
 * SDL follows Input's focus, checked before events are polled.
 */
#include "app/sdl_input.h"

#include <SDL2/SDL.h>

#include <optional>

#include "platform/present/input.h"
#include "platform/present/sdl/sdl_events.h"

namespace app {
namespace {

using present::Input;
using present::Key;

// An empty result makes onEvent drop the key. Auto-repeat is filtered for Back and Space only:
// holding Escape gives one Key::Back, while holding Left gives a stream of Key::Left.
std::optional<Key> keyOf(const SDL_KeyboardEvent& k) {
    switch (k.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return k.repeat ? std::nullopt : std::optional(Key::Back);
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_DELETE: return Key::Delete;
        // With text entry on, a space also arrives as SDL_TEXTINPUT.
        case SDLK_SPACE: return k.repeat ? std::nullopt : std::optional(Key::Space);
        default: return std::nullopt;
    }
}

void onEvent(const SDL_Event& e) {
    using present::sdl::WindowToScreen;
    switch (e.type) {
        // Touches come as mouse events as well (the first finger): one pointer, one source.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) Input::PointerDown(WindowToScreen(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp(WindowToScreen(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION: Input::PointerMove(WindowToScreen(float(e.motion.x), float(e.motion.y))); break;
        case SDL_KEYDOWN:
            if (auto key = keyOf(e.key)) Input::KeyPress(*key);
            break;
        // UTF-8, possibly several characters in one event.
        case SDL_TEXTINPUT: Input::TextInput(e.text.text); break;
        default: break;
    }
}

}  // namespace

int InstallSdlInput() {
    SDL_StopTextInput();  // SDL starts with text entry on; Input's focus turns it on
    return present::sdl::AddEventListener(onEvent);
}

void RemoveSdlInput(int id) { present::sdl::RemoveEventListener(id); }

void SyncSdlTextInput() {
    bool want = Input::textInputActive();
    // Called each windowed frame, so SDL is touched only when the two states differ.
    if (want != bool(SDL_IsTextInputActive())) want ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace app
