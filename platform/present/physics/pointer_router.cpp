// WorldPointer: picking order, press/drag/release and hover tracking.
#include "platform/present/physics/pointer_router.h"

#include <algorithm>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/present/camera.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/physics/handlers.h"
#include "platform/present/physics/pointer_handler.h"

namespace present {

namespace {

struct State {
    engine::Ref<BoxCollider2D> pressed;
    // What the pointer was over at the last Frame, kept as references because handlers may destroy
    // colliders between frames.
    std::vector<engine::Ref<BoxCollider2D>> over;
    // Frame's working lists, kept for their buffers.
    std::vector<engine::Ref<BoxCollider2D>> spareOver;
    // These raw pointers go stale between frames. CollectCollidersAt clears the list before
    // filling it, and nothing may read it earlier.
    std::vector<BoxCollider2D*> hits;
};
// Each world's own (Engine::Local).
State& state() { return engine::CurrentLocal<State>(); }

std::optional<Vector2> ToWorld(Vector2 screen) {
    Camera* cam = Camera::main();
    // Without a main camera there is no world point: a press is not taken, and hovered colliders
    // get their exit.
    if (!cam) return std::nullopt;
    return cam->ScreenToWorldPoint(screen);
}

// The index of the object's scene among the loaded ones (survivors last).
int SceneIndex(const engine::GameObject& go) {
    if (!engine::Engine::HasCurrent()) return 0;
    const auto& scenes = engine::Engine::Current().scenes();
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].get() == go.scene()) return int(i);
    // An object whose scene is not in the list sorts after every loaded scene.
    return int(scenes.size());
}

int Depth(const engine::Transform* t) {
    int d = 0;
    for (; t->parent(); t = t->parent()) ++d;
    return d;
}

// True when `a` comes before `b` in the loaded hierarchy: scene, then sibling indices
// from the root down (a parent before its children).
bool HierarchyBefore(const engine::GameObject& a, const engine::GameObject& b) {
    const int sa = SceneIndex(a), sb = SceneIndex(b);
    if (sa != sb) return sa < sb;
    const engine::Transform *ta = &a.transform(), *tb = &b.transform();
    const int da = Depth(ta), db = Depth(tb);
    // The deeper of the two climbs until both are at the same depth; only one of these loops runs.
    for (int d = da; d > db; --d) ta = ta->parent();
    for (int d = db; d > da; --d) tb = tb->parent();
    // For one and the same object the depths are equal and the result is false, which keeps the
    // ordering strict.
    if (ta == tb) return da < db;  // one holds the other
    // Climbs in step until the two are siblings. Roots also end the loop, as both parents are
    // null. For A/x and B/y under one root, the comparison is between A and B.
    while (ta->parent() != tb->parent()) {
        ta = ta->parent();
        tb = tb->parent();
    }
    return ta->GetSiblingIndex() < tb->GetSiblingIndex();
}

// True when `a` is drawn above `b`.
bool Above(BoxCollider2D* a, BoxCollider2D* b) {
    int oa = a->pickOrder(), ob = b->pickOrder();
    if (oa != ob) return oa > ob;
    float za = a->transform().position().z, zb = b->transform().position().z;
    if (za != zb) return za < zb;
    // The arguments are swapped on purpose: the later object in the hierarchy is on top, so
    // sibling 3 is above sibling 0.
    return HierarchyBefore(b->gameObject(), a->gameObject());
}

// The colliders under a world point into `out`, topmost first (equals keep their order).
void CollectCollidersAt(Vector2 world, std::vector<BoxCollider2D*>& out) {
    out.clear();
    for (BoxCollider2D* c : BoxCollider2D::all())
        if (c->OverlapPoint(world)) out.push_back(c);
    // Insertion sort: stable, in place, and the list is short.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && Above(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

template <typename Fn>
void Send(BoxCollider2D* c, Fn fn) {
    // Null is accepted, so callers can pass the result of Get() for a collider that may be gone.
    if (c) ForEachHandler<PointerHandler>(c->gameObject(), fn);
}

}  // namespace

std::vector<BoxCollider2D*> WorldPointer::CollidersAt(Vector2 world) {
    std::vector<BoxCollider2D*> hits;
    CollectCollidersAt(world, hits);
    return hits;
}

BoxCollider2D* WorldPointer::TopColliderAt(Vector2 world) {
    BoxCollider2D* top = nullptr;
    // One pass without sorting. A tie keeps the collider enabled first, which matches the front of
    // CollidersAt.
    for (BoxCollider2D* c : BoxCollider2D::all())
        if (c->OverlapPoint(world) && (!top || Above(c, top))) top = c;
    return top;
}

bool WorldPointer::Press(Vector2 screen) {
    // The old press is dropped first, so a press that hits nothing does not leave an earlier
    // collider receiving drags.
    state().pressed.Reset();
    auto world = ToWorld(screen);
    if (!world) return false;
    BoxCollider2D* top = TopColliderAt(*world);
    if (!top) return false;
    // Stored before the handlers run, so pressed() already names this collider inside OnMouseDown.
    state().pressed = top;
    Send(top, [](PointerHandler& h) { h.OnMouseDown(); });
    // The press counts as taken even when the object has no PointerHandler, so a bare collider
    // still blocks those beneath it.
    return true;
}

void WorldPointer::Release(Vector2 screen) {
    BoxCollider2D* c = state().pressed.Get();
    // Cleared before the handlers run, so pressed() is null inside OnMouseUp and a press started
    // there is not wiped afterwards.
    state().pressed.Reset();
    if (!c) return;
    engine::Ref<BoxCollider2D> keep(c);
    Send(c, [](PointerHandler& h) { h.OnMouseUp(); });
    // OnMouseUp may have destroyed the collider, so it is looked up again before the button check.
    c = keep.Get();
    auto world = ToWorld(screen);
    // The collider must still be topmost at the release point; being under the pointer but covered
    // by another is not enough.
    if (c && world && TopColliderAt(*world) == c) Send(c, [](PointerHandler& h) { h.OnMouseUpAsButton(); });
}

void WorldPointer::Frame(bool known, Vector2 screen, bool held, bool pressedThisFrame) {
    if (held && !pressedThisFrame)
        if (BoxCollider2D* c = state().pressed.Get()) Send(c, [](PointerHandler& h) { h.OnMouseDrag(); });

    std::vector<engine::Ref<BoxCollider2D>> now = std::move(state().spareOver);
    now.clear();
    // Until a pointer event has arrived the list stays empty, so nothing is hovered.
    if (known)
        if (auto world = ToWorld(screen)) {
            std::vector<BoxCollider2D*> hits = std::move(state().hits);
            CollectCollidersAt(*world, hits);
            // Turned into references before any event goes out, because a handler may destroy a
            // collider later in the list.
            for (BoxCollider2D* c : hits) now.emplace_back(c);
            state().hits = std::move(hits);
        }
    auto contains = [](const std::vector<engine::Ref<BoxCollider2D>>& list, const engine::Ref<BoxCollider2D>& r) {
        return std::find(list.begin(), list.end(), r) != list.end();
    };
    // Exits go first, then enters, then overs. Going from {A, B} to {B, C}, A gets an exit, C an
    // enter, and B and C an over.
    for (auto& r : state().over)
        if (!contains(now, r)) Send(r.Get(), [](PointerHandler& h) { h.OnMouseExit(); });
    for (auto& r : now)
        if (!contains(state().over, r)) Send(r.Get(), [](PointerHandler& h) { h.OnMouseEnter(); });
    for (auto& r : now) Send(r.Get(), [](PointerHandler& h) { h.OnMouseOver(); });
    std::vector<engine::Ref<BoxCollider2D>> old = std::move(state().over);
    // Replaced only after the events, since the enter check above still needs last frame's set.
    state().over = std::move(now);
    old.clear();
    state().spareOver = std::move(old);
}

BoxCollider2D* WorldPointer::pressed() { return state().pressed.Get(); }

// Forgets the press and the hover set without sending OnMouseUp or OnMouseExit; colliders still
// under the pointer get a new enter at the next Frame.
void WorldPointer::Reset() { state() = State{}; }

}  // namespace present
