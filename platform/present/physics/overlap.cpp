// Physics2D: the overlap pass, pair bookkeeping and event delivery.
#include "platform/present/physics/overlap.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/physics/collision_handler.h"
#include "platform/present/physics/handlers.h"

namespace present {

namespace {

using Key = std::pair<uint64_t, uint64_t>;

uint64_t Id(const BoxCollider2D* c) {
    engine::Handle h = c->handle();
    // The generation fills the high 32 bits, so colliders with the same index but different
    // generations get different keys. Generation 2 and index 5 give 0x200000005.
    return (uint64_t(h.generation) << 32) | h.index;
}

struct Pair {
    engine::Ref<BoxCollider2D> a, b;
    // Taken when the pair is found, so an exit is reported as the kind seen in the last
    // overlapping step, even if isTrigger has changed since.
    bool trigger = false;
};

// Pairs in the order they were found (enable order of their colliders), so events
// arrive in a stable order.
using PairList = std::vector<std::pair<Key, Pair>>;

bool Has(const PairList& list, const Key& k) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.first == k; });
}

struct State {
    // The pairs found by the latest step, which the next step compares with to tell enter, stay
    // and exit apart.
    PairList pairs;
    // Step's working lists, kept for their buffers.
    PairList found, previous;
    std::vector<engine::Ref<BoxCollider2D>> colliders;
    bool installed = false;
};
// Each world's own (Engine::Local).
State& state() { return engine::CurrentLocal<State>(); }

enum class Event { Enter, Stay, Exit };

void Deliver(BoxCollider2D* self, BoxCollider2D* other, bool trigger, Event ev) {
    ForEachHandler<CollisionHandler>(self->gameObject(), [&](CollisionHandler& h) {
        if (trigger) {
            if (ev == Event::Enter) h.OnTriggerEnter2D(*other);
            else if (ev == Event::Stay) h.OnTriggerStay2D(*other);
            else h.OnTriggerExit2D(*other);
        } else if (ev == Event::Enter) {
            // A pair without a trigger has no stay event, so Stay falls through both branches and
            // nothing is called.
            h.OnCollisionEnter2D(*other);
        } else if (ev == Event::Exit) {
            h.OnCollisionExit2D(*other);
        }
    });
}

// Both sides, re-checked in between: the first handler may disable or destroy.
void DeliverPair(const Pair& p, Event ev) {
    BoxCollider2D* a = p.a.Get();
    BoxCollider2D* b = p.b.Get();
    // If either collider no longer resolves, neither side hears anything, not even the exit.
    if (!a || !b) return;
    Deliver(a, b, p.trigger, ev);
    a = p.a.Get();
    b = p.b.Get();
    if (a && b) Deliver(b, a, p.trigger, ev);
}

}  // namespace

void Physics2D::Install() {
    // Without a current engine nothing is recorded, so a later call can still install the hook.
    if (!engine::Engine::HasCurrent()) return;
    engine::Engine& e = engine::Engine::Current();
    State& s = e.Local<State>();
    if (s.installed) return;  // once per world
    s.installed = true;
    e.AddHook(engine::Phase::Physics, [] { Physics2D::Step(); });
}

void Physics2D::Step() {
    // The working lists are moved out and handed back at the end, so their buffers are reused from
    // step to step.
    std::vector<engine::Ref<BoxCollider2D>> colliders = std::move(state().colliders);
    colliders.assign(BoxCollider2D::all().begin(), BoxCollider2D::all().end());
    PairList now = std::move(state().found);
    now.clear();
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            BoxCollider2D* a = colliders[i].Get();
            BoxCollider2D* b = colliders[j].Get();
            // Colliders on the same object never form a pair.
            if (!a || !b || &a->gameObject() == &b->gameObject()) continue;
            if (!a->detectOverlaps && !b->detectOverlaps) continue;
            if (!a->Overlaps(*b)) continue;
            // The smaller id goes first, so the key does not depend on enable order. Ids 7 and 3
            // give {3, 7} either way, and a collider that was disabled and enabled again between
            // steps still matches its old pair.
            Key k = Id(a) < Id(b) ? Key{Id(a), Id(b)} : Key{Id(b), Id(a)};
            now.push_back({k, Pair{a, b, a->isTrigger || b->isTrigger}});
        }
    PairList before = std::move(state().pairs);
    state().pairs = std::move(state().previous);
    // The new pairs are stored before any handler runs, while delivery walks the local lists. A
    // handler that calls Reset therefore clears the stored pairs without disturbing the walk, and
    // the end of the step does not bring them back.
    state().pairs.assign(now.begin(), now.end());
    for (auto& [k, p] : before)
        if (!Has(now, k)) DeliverPair(p, Event::Exit);
    // Exits have all gone out by now, so an object leaves its old partners before it meets new
    // ones.
    for (auto& [k, p] : now) DeliverPair(p, Has(before, k) ? Event::Stay : Event::Enter);
    before.clear();
    now.clear();
    colliders.clear();
    State& s = state();
    s.previous = std::move(before);
    s.found = std::move(now);
    s.colliders = std::move(colliders);
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vector2 world) {
    std::vector<BoxCollider2D*> out;
    for (BoxCollider2D* c : BoxCollider2D::all())
        if (c->OverlapPoint(world)) out.push_back(c);
    return out;
}

// No exit is sent for the forgotten pairs; those still overlapping get an enter again at the next
// step.
void Physics2D::Reset() { state().pairs.clear(); }

}  // namespace present
