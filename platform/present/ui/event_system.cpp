// Event system: graphic raycasts, press/drag/click routing, selection.
#include "platform/present/ui/event_system.h"

#include "platform/engine/engine.h"
#include "platform/present/input.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/graphic.h"
#include "platform/present/ui/pointer_events.h"

namespace present {

namespace {

// The pointer gesture and the selection, kept between calls. `press` can be true while
// `pressObject` is empty: the hit graphic had no press handler on it or above it, yet the
// interface still holds the pointer.
struct State {
    bool press = false;
    engine::Ref<engine::GameObject> pressObject, dragObject, selected;
    PointerEvent ev;
};
// Each world's own (Engine::Local).
State& state() { return engine::CurrentLocal<State>(); }

template <typename H>
H* HandlerOn(engine::GameObject* go) {
    // Null is accepted, so callers can pass a Ref's Get() directly.
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) return h;
    return nullptr;
}

// The first handler on `from` or an ancestor; its object goes to `owner`.
template <typename H>
H* FindHandler(engine::GameObject* from, engine::GameObject** owner) {
    // The walk starts at `from` itself. An object whose handlers are all disabled is passed over,
    // so an ancestor's handler can take the event instead.
    for (engine::Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (H* h = HandlerOn<H>(&t->gameObject())) {
            *owner = &t->gameObject();
            return h;
        }
    *owner = nullptr;
    return nullptr;
}

engine::GameObject* PressOwnerAt(Vector2 screen) {
    engine::GameObject* owner = nullptr;
    // Compares by owner, not by graphic: pressing a button's label and releasing on its background
    // resolve to the same object.
    if (Graphic* g = EventSystem::RaycastTop(screen)) FindHandler<UiPressHandler>(&g->gameObject(), &owner);
    return owner;
}

}  // namespace

engine::GameObject* EventSystem::currentSelectedGameObject() { return state().selected.Get(); }

void EventSystem::SetSelectedGameObject(engine::GameObject* object) {
    engine::GameObject* old = state().selected.Get();
    if (old == object) return;
    // Stored before the callbacks, so they already read the new selection, and selecting the same
    // object again from one returns at once.
    state().selected = object;
    // Unlike HandlerOn, this also tells disabled components, so one disabled while selected still
    // gets OnDeselect.
    if (old)
        for (auto& c : old->components())
            if (auto* h = dynamic_cast<UiSelectHandler*>(c.get())) h->OnDeselect();
    if (object)
        for (auto& c : object->components())
            if (auto* h = dynamic_cast<UiSelectHandler*>(c.get())) h->OnSelect();
}

namespace {

// Calls `hit` with each raycast-target graphic under the point, topmost first, until it
// returns false: canvases from the top down, each one's graphics from the last drawn.
template <typename Hit>
void ForEachHit(Vector2 p, Hit&& hit) {
    const std::vector<Canvas*>& canvases = Canvas::drawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const std::vector<Canvas::Entry>& entries = (*c)->graphics();
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            Graphic* g = e->graphic;
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            // A graphic scrolled out of its clip rectangle can't be hit, even where its own shape
            // covers the point.
            if (e->clip && !e->clip->Contains(p)) continue;
            if (g->Raycast(p) && !hit(g)) return;
        }
    }
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 p) {
    std::vector<Graphic*> hits;
    ForEachHit(p, [&](Graphic* g) {
        hits.push_back(g);
        return true;
    });
    return hits;
}

Graphic* EventSystem::RaycastTop(Vector2 p) {
    Graphic* top = nullptr;
    ForEachHit(p, [&](Graphic* g) {
        top = g;
        // Stops the walk at the first hit, which is the topmost.
        return false;
    });
    return top;
}

bool EventSystem::IsPointerOverGameObject() {
    return Input::pointerKnown() && RaycastTop(Input::pointerPosition()) != nullptr;
}

bool EventSystem::pressInProgress() { return state().press; }
engine::GameObject* EventSystem::pressedObject() { return state().press ? state().pressObject.Get() : nullptr; }
bool EventSystem::dragging() { return state().press && state().ev.dragging; }

bool EventSystem::PointerDown(Vector2 p) {
    state().press = false;
    state().pressObject.Reset();
    state().dragObject.Reset();
    state().ev = PointerEvent{.position = p, .pressPosition = p, .delta = {}, .eligibleForClick = true};

    Graphic* hit = RaycastTop(p);
    engine::GameObject* hitObject = hit ? &hit->gameObject() : nullptr;
    engine::GameObject* pressOwner = nullptr;
    UiPressHandler* press = FindHandler<UiPressHandler>(hitObject, &pressOwner);
    // Pressing anything but the selected control clears the selection.
    if (pressOwner != currentSelectedGameObject()) SetSelectedGameObject(nullptr);
    if (!hit) return false;

    engine::GameObject* dragOwner = nullptr;
    UiDragHandler* drag = FindHandler<UiDragHandler>(hitObject, &dragOwner);
    // The press is recorded before the handlers run, so they can query it.
    state().press = true;
    state().pressObject = pressOwner;
    state().dragObject = dragOwner;
    if (drag) drag->OnInitializePotentialDrag(state().ev);
    if (press) press->OnPointerDown(state().ev);
    return true;
}

void EventSystem::PointerMove(Vector2 p) {
    if (!state().press) return;
    PointerEvent& ev = state().ev;
    ev.delta = p - ev.position;
    ev.position = p;
    UiDragHandler* drag = HandlerOn<UiDragHandler>(state().dragObject.Get());
    // Distance is measured from the press point, not the last position. With a threshold of 10, a
    // press at (0,0) moved to (6,0) does nothing; moving on to (6,8) is exactly 10 away and starts
    // the drag, with a delta of (0,8). When one object owns both press and drag, the click stays
    // eligible.
    if (!ev.dragging && drag && Vector2::Distance(p, ev.pressPosition) >= float(pixelDragThreshold)) {
        ev.dragging = true;
        drag->OnBeginDrag(ev);
        engine::GameObject* pressed = state().pressObject.Get();
        if (pressed != state().dragObject.Get()) {
            // The drag belongs to another control: the press is over, with no click.
            if (auto* press = HandlerOn<UiPressHandler>(pressed)) press->OnPointerUp(ev);
            ev.eligibleForClick = false;
            // Emptied so that PointerUp doesn't send a second OnPointerUp.
            state().pressObject.Reset();
        }
    }
    // The move that begins a drag also delivers its first OnDrag.
    if (ev.dragging && drag) drag->OnDrag(ev);
}

void EventSystem::PointerUp(Vector2 p) {
    if (!state().press) return;
    // The release point can itself cross the drag threshold, so it goes through PointerMove first;
    // an unchanged position is skipped to avoid an extra OnDrag with zero delta.
    if (!(p == state().ev.position)) PointerMove(p);
    PointerEvent& ev = state().ev;
    ev.delta = {};
    engine::GameObject* pressed = state().pressObject.Get();
    UiPressHandler* press = HandlerOn<UiPressHandler>(pressed);
    if (press) press->OnPointerUp(ev);
    // `press` is null when nothing was pressed, so two null owners never count as a click.
    if (press && ev.eligibleForClick && PressOwnerAt(p) == pressed) press->OnPointerClick(ev);
    if (ev.dragging)
        if (auto* drag = HandlerOn<UiDragHandler>(state().dragObject.Get())) drag->OnEndDrag(ev);
    // Cleared last: handlers called above still see the press and the drag as in progress.
    state().press = false;
    state().pressObject.Reset();
    state().dragObject.Reset();
    ev.dragging = false;
}

// Drops the press and the selection without calling any handler.
void EventSystem::Reset() { state() = State{}; }

}  // namespace present
