// One pointer (mouse or first touch), the back key and typed text. The backends (SDL
// events, the script runner, tests) feed events in; the input phase of each frame
// routes them in order: a press goes to interface controls first (EventSystem) and,
// when no interface graphic is under it, to the topmost world collider (drag every
// frame while held, release, "over" to every collider under the pointer).
//
//   Input::Install();                 // once per engine: adds the input-phase hook
//   Input::PointerDown({640, 360});   // a tap, as a player would do it
//   Input::PointerUp({640, 360});
//   engine.Step(1 / 60.f);
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/engine/world_field.h"

namespace present {

using engine::Vector2;

enum class Key { Back, Backspace, Enter, Left, Right, Home, End, Delete, Space };

// Input's settings, the world's own.
struct InputSettings {
    bool multiTouchEnabled = true;
};

class Input {
public:
    // Event feed (screen pixels, y down). Events queue until the next input phase.
    static void PointerDown(Vector2 screen);
    static void PointerMove(Vector2 screen);
    static void PointerUp(Vector2 screen);
    static void KeyPress(Key key);
    static void TextInput(std::string_view utf8);

    // State of the current frame.
    static bool pointerHeld();
    static bool pointerDownThisFrame();
    static bool pointerUpThisFrame();
    static Vector2 pointerPosition();
    static bool pointerKnown();             // any pointer event arrived yet
    static bool GetKeyDown(Key key);        // pressed this frame
    // Pressed this frame and not yet taken: true once per press, for the one handler
    // that acts on it (the back key closes one popup, not every popup).
    static bool TakeKeyDown(Key key);
    static const std::string& typedText();  // typed this frame
    // Only one pointer is ever routed; the switch is kept for the game code that sets it.
    static constexpr engine::WorldField<InputSettings, bool, &InputSettings::multiTouchEnabled> multiTouchEnabled{};

    // An input field has focus: a backend may open its text entry (SDL_StartTextInput).
    static bool textInputActive();
    static void SetTextInputActive(bool on);

    // Installs the engine input hook that routes events each frame. Installing again on
    // the same engine does nothing; on a new engine it starts from a clean state.
    static void Install();
    // Routes the queued events now (the hook's body).
    static void ProcessFrame();
    static void Reset();
};

}  // namespace present
