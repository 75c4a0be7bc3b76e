// One pointer (mouse or first touch), the back key and typed text. The backends (SDL
// events, the script runner, tests) feed events in; the input phase of each frame
// routes them: interface controls take the pointer first, then world colliders.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace present {

using engine::Vector2;

enum class Key { Back, Backspace, Enter, Left, Right, Home, End, Delete };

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
    static bool GetKeyDown(Key key);        // pressed this frame
    static const std::string& typedText();  // typed this frame
    static bool multiTouchEnabled;

    // Installs the engine input hook that routes events each frame.
    static void Install();
    static void Reset();
};

}  // namespace present
