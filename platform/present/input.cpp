// Input: the event queue, the per-frame pointer/key state and the input-phase hook
// that routes the pointer to the interface first and the world second.
#include "platform/present/input.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/present/physics/pointer_router.h"
#include "platform/present/ui/event_system.h"

namespace present {

namespace {

enum class Kind { Down, Move, Up, KeyPress, Text };

// Pointer events use pos, KeyPress uses key and Text uses text; the other fields keep fillers that
// ProcessFrame does not read.
struct Event {
    Kind kind;
    Vector2 pos;
    Key key = Key::Back;
    std::string text;
};

struct State {
    std::vector<Event> queue;
    std::vector<Event> spare;  // the queue's other buffer (the two take turns)
    // held and known last across frames, while down and up are cleared as each ProcessFrame
    // starts.
    bool held = false, down = false, up = false, known = false;
    Vector2 pos;
    std::vector<Key> keys;
    std::vector<Key> taken;  // keys of this frame a handler took
    std::string typed;
    bool textInput = false;
};
// Each world's own (Engine::Local).
State& state() { return engine::CurrentLocal<State>(); }

// Whether a world's input hook is in (Engine::Local).
struct Installed {
    bool yes = false;
};

void Press(Vector2 p) {
    state().pos = p;
    state().known = true;
    state().held = true;
    state().down = true;
    // The state is set first, so handlers that ask Input already see the press. The world gets it
    // only when the interface did not take it.
    if (!EventSystem::PointerDown(p)) WorldPointer::Press(p);
}

void Release(Vector2 p) {
    state().pos = p;
    state().held = false;
    state().up = true;
    // Unlike a press, a release goes to both sides, whichever of them took the press.
    EventSystem::PointerUp(p);
    WorldPointer::Release(p);
}

}  // namespace

// The feeding calls only queue; what the getters report changes when ProcessFrame runs, so it
// holds still for the rest of the frame.
void Input::PointerDown(Vector2 screen) { state().queue.push_back({Kind::Down, screen}); }
void Input::PointerMove(Vector2 screen) { state().queue.push_back({Kind::Move, screen}); }
void Input::PointerUp(Vector2 screen) { state().queue.push_back({Kind::Up, screen}); }
void Input::KeyPress(Key key) { state().queue.push_back({Kind::KeyPress, {}, key}); }
void Input::TextInput(std::string_view utf8) { state().queue.push_back({Kind::Text, {}, Key::Back, std::string(utf8)}); }

bool Input::pointerHeld() { return state().held; }
bool Input::pointerDownThisFrame() { return state().down; }
bool Input::pointerUpThisFrame() { return state().up; }
Vector2 Input::pointerPosition() { return state().pos; }
bool Input::pointerKnown() { return state().known; }
bool Input::GetKeyDown(Key key) { return std::find(state().keys.begin(), state().keys.end(), key) != state().keys.end(); }

// The first caller to take a key gets true and later ones false until the next frame; GetKeyDown
// goes on reporting the key.
bool Input::TakeKeyDown(Key key) {
    if (!GetKeyDown(key) || std::find(state().taken.begin(), state().taken.end(), key) != state().taken.end()) return false;
    state().taken.push_back(key);
    return true;
}
const std::string& Input::typedText() { return state().typed; }
bool Input::textInputActive() { return state().textInput; }
void Input::SetTextInputActive(bool on) { state().textInput = on; }

void Input::ProcessFrame() {
    state().down = state().up = false;
    state().keys.clear();
    state().taken.clear();
    state().typed.clear();
    // The spare's allocation becomes the new empty queue and the filled one is walked as a local,
    // so a handler that queues an event cannot invalidate the loop.
    std::vector<Event> events = std::move(state().spare);
    events.clear();
    events.swap(state().queue);  // handlers may feed events for the next frame
    for (const Event& e : events) switch (e.kind) {
            case Kind::Down:
                if (state().held) Release(state().pos);  // a lost release: end the old press first
                Press(e.pos);
                break;
            case Kind::Move:
                state().pos = e.pos;
                state().known = true;
                if (state().held) EventSystem::PointerMove(e.pos);
                break;
            case Kind::Up:
                // An Up with no press held only moves the position: no up flag, no handlers
                // called.
                if (state().held) Release(e.pos);
                else state().pos = e.pos;
                break;
            case Kind::KeyPress:
                state().keys.push_back(e.key);
                break;
            case Kind::Text:
                state().typed += e.text;
                break;
        }
    events.clear();
    state().spare = std::move(events);
    // Runs after all events, so it sees the frame's final state: a Down and Up queued together
    // arrive as held false, down true.
    WorldPointer::Frame(state().known, state().pos, state().held, state().down);
}

void Input::Install() {
    engine::Engine& e = engine::Engine::Current();
    Installed& installed = e.Local<Installed>();
    // A second hook would run ProcessFrame twice a frame, and the second run would wipe the first
    // one's down, up, keys and text.
    if (installed.yes) return;
    installed.yes = true;
    Reset();
    e.AddHook(engine::Phase::Input, [] { Input::ProcessFrame(); });
}

void Input::Reset() {
    // Also drops events still queued and turns text input off; a press in progress ends without a
    // Release call from here.
    state() = State{};
    EventSystem::Reset();
    WorldPointer::Reset();
}

}  // namespace present
