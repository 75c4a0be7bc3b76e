// The screen size and its change listeners.
#include "platform/present/screen.h"

#include <algorithm>
#include <vector>

namespace present {

namespace {
struct Listener {
    int id;
    // Shared, so a listener that disconnects itself while running does not destroy the function
    // being run: Set's snapshot still holds it.
    std::shared_ptr<std::function<void(Vector2)>> fn;
};
struct State {
    Vector2 size = Screen::kDefault;
    std::vector<Listener> listeners;
    // Starts at 1 because an id of 0 marks a Connection that holds nothing.
    int nextId = 1;
    unsigned generation = 0;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

Screen::Connection& Screen::Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        Disconnect();
        id_ = other.id_;
        // Only one Connection may own the id, or the moved-from one would end the subscription.
        other.id_ = 0;
    }
    return *this;
}

void Screen::Connection::Disconnect() {
    if (id_ == 0) return;
    const int id = id_;
    id_ = 0;
    std::erase_if(state().listeners, [id](const Listener& l) { return l.id == id; });
}

Vector2 Screen::size() { return state().size; }

void Screen::Set(Vector2 size) {
    State& s = state();
    // Written as a negation so that NaN is refused too.
    if (!(size.x >= 1 && size.y >= 1)) return;
    if (size.x == s.size.x && size.y == s.size.y) return;
    s.size = size;
    ++s.generation;
    // A snapshot: a listener may subscribe or disconnect others while it runs.
    std::vector<Listener> now = s.listeners;
    for (const Listener& l : now) {
        // Looked up in the current list before each call: a listener disconnected earlier in this
        // round is skipped, and one added during it waits for the next change.
        const bool live = std::any_of(s.listeners.begin(), s.listeners.end(),
                                      [&l](const Listener& x) { return x.id == l.id; });
        if (live) (*l.fn)(size);
    }
}

Screen::Connection Screen::Subscribe(std::function<void(Vector2)> listener) {
    State& s = state();
    const int id = s.nextId++;
    s.listeners.push_back({id, std::make_shared<std::function<void(Vector2)>>(std::move(listener))});
    return Connection(id);
}

// Listeners stay subscribed and are not called; the generation rises even if the size was already
// the default.
void Screen::Reset() {
    State& s = state();
    s.size = kDefault;
    ++s.generation;
}

unsigned Screen::generation() { return state().generation; }

}  // namespace present
