// The one screen size of the run: the output in pixels, owned by whoever presents the
// frames (the window backend on open and on every resize, the headless backend on
// open and on a scripted resize) and set in one place by tests. Everything that lays
// itself out from the screen (the canvas and its scaler, the camera fit, the camera's
// viewport, touch mapping, toasts) reads it here; what must react to a change (the
// camera fit re-fitting the world) subscribes.
//
//   present::Screen::Set({1916, 862});            // the backend, after a resize
//   auto sub = present::Screen::Subscribe([](Vector2 size) { ... });  // ends with `sub`
//
// Listeners run inside Set, in the order they subscribed, only when the size changes.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/math.h"

namespace present {

using engine::Vector2;

class Screen {
public:
    // A subscription: the listener is called until this goes away (or Disconnect).
    class Connection {
    public:
        Connection() = default;
        Connection(Connection&&) noexcept = default;
        Connection& operator=(Connection&& other) noexcept;
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { Disconnect(); }
        void Disconnect();
        bool connected() const { return id_ != 0; }

    private:
        friend class Screen;
        explicit Connection(int id) : id_(id) {}
        int id_ = 0;
    };

    static constexpr Vector2 kDefault{1280, 720};

    // Pixels; kDefault until a backend or a test sets it.
    static Vector2 size();
    // Sizes below one pixel are refused (a minimised window reports 0 x 0): the last
    // real size stays.
    static void Set(Vector2 size);
    static Connection Subscribe(std::function<void(Vector2)> listener);
    // Back to kDefault without telling anyone (tests start from a clean state).
    static void Reset();
    // Changes since start: a layout that caches compares this instead of subscribing.
    static unsigned generation();
};

}  // namespace present
