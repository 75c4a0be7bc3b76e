// A long toast: a short message at the bottom centre in a dark rounded pill for about
// 3.5 s (real time, so it also runs while the game is paused), drawn above everything
// at DrawOrder::Overlay. A new toast replaces the one showing. Each is logged as
// "Toast: <text>".
#pragma once

#include <string>

#include "platform/present/render_device.h"

namespace present {

class Toast {
public:
    static constexpr float kLongDuration = 3.5f;

    static void Show(std::string text);
    static const std::string& lastText();
    static bool visible();
    // The overlay pass (called through Graphics; tests may call it directly).
    static void Draw(RenderDevice& device);
    static void Reset();
};

}  // namespace present
