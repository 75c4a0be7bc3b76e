// WorldPointer: picking order, press/drag/release and hover tracking.
#include "platform/present/physics/pointer_router.h"

#include <algorithm>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/present/camera.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/physics/pointer_handler.h"

namespace present {

namespace {

struct State {
    engine::Ref<BoxCollider2D> pressed;
    std::vector<engine::Ref<BoxCollider2D>> over;
};
// Each world's own (Engine::Local).
State& state() { return engine::CurrentLocal<State>(); }

std::optional<Vector2> ToWorld(Vector2 screen) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return cam->ScreenToWorldPoint(screen);
}

// Position in the loaded hierarchy: scene, then sibling indices from the root.
std::vector<int> HierarchyKey(const engine::GameObject& go) {
    std::vector<int> key;
    for (const engine::Transform* t = &go.transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
    int scene = 0;
    if (engine::Engine::HasCurrent()) {
        const auto& scenes = engine::Engine::Current().scenes();
        scene = int(scenes.size());  // survivors come last
        for (size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i].get() == go.scene()) scene = int(i);
    }
    key.push_back(scene);
    std::reverse(key.begin(), key.end());
    return key;
}

// True when `a` is drawn above `b`.
bool Above(BoxCollider2D* a, BoxCollider2D* b) {
    int oa = a->pickOrder(), ob = b->pickOrder();
    if (oa != ob) return oa > ob;
    float za = a->transform().position().z, zb = b->transform().position().z;
    if (za != zb) return za < zb;
    return HierarchyKey(b->gameObject()) < HierarchyKey(a->gameObject());
}

template <typename Fn>
void Send(BoxCollider2D* c, Fn fn) {
    if (!c) return;
    for (PointerHandler* h : c->gameObject().GetComponents<PointerHandler>()) {
        auto* comp = dynamic_cast<engine::Component*>(h);
        if (comp && !comp->isActiveAndEnabled()) continue;
        fn(*h);
    }
}

}  // namespace

std::vector<BoxCollider2D*> WorldPointer::CollidersAt(Vector2 world) {
    std::vector<BoxCollider2D*> hits;
    for (BoxCollider2D* c : BoxCollider2D::all())
        if (c->OverlapPoint(world)) hits.push_back(c);
    std::stable_sort(hits.begin(), hits.end(), Above);
    return hits;
}

BoxCollider2D* WorldPointer::TopColliderAt(Vector2 world) {
    auto hits = CollidersAt(world);
    return hits.empty() ? nullptr : hits.front();
}

bool WorldPointer::Press(Vector2 screen) {
    state().pressed.Reset();
    auto world = ToWorld(screen);
    if (!world) return false;
    BoxCollider2D* top = TopColliderAt(*world);
    if (!top) return false;
    state().pressed = top;
    Send(top, [](PointerHandler& h) { h.OnMouseDown(); });
    return true;
}

void WorldPointer::Release(Vector2 screen) {
    BoxCollider2D* c = state().pressed.Get();
    state().pressed.Reset();
    if (!c) return;
    engine::Ref<BoxCollider2D> keep(c);
    Send(c, [](PointerHandler& h) { h.OnMouseUp(); });
    c = keep.Get();
    auto world = ToWorld(screen);
    if (c && world && TopColliderAt(*world) == c) Send(c, [](PointerHandler& h) { h.OnMouseUpAsButton(); });
}

void WorldPointer::Frame(bool known, Vector2 screen, bool held, bool pressedThisFrame) {
    if (held && !pressedThisFrame)
        if (BoxCollider2D* c = state().pressed.Get()) Send(c, [](PointerHandler& h) { h.OnMouseDrag(); });

    std::vector<engine::Ref<BoxCollider2D>> now;
    if (known)
        if (auto world = ToWorld(screen))
            for (BoxCollider2D* c : CollidersAt(*world)) now.emplace_back(c);
    auto contains = [](const std::vector<engine::Ref<BoxCollider2D>>& list, const engine::Ref<BoxCollider2D>& r) {
        return std::find(list.begin(), list.end(), r) != list.end();
    };
    for (auto& r : state().over)
        if (!contains(now, r)) Send(r.Get(), [](PointerHandler& h) { h.OnMouseExit(); });
    for (auto& r : now)
        if (!contains(state().over, r)) Send(r.Get(), [](PointerHandler& h) { h.OnMouseEnter(); });
    for (auto& r : now) Send(r.Get(), [](PointerHandler& h) { h.OnMouseOver(); });
    state().over = std::move(now);
}

BoxCollider2D* WorldPointer::pressed() { return state().pressed.Get(); }

void WorldPointer::Reset() { state() = State{}; }

}  // namespace present
