// Calls the handlers of one kind that an object carries, the way colliders deliver
// their events: each active, enabled component that is an H, in component order.
// Those there when the call starts: one a handler adds meanwhile waits for the next
// event. Nothing is copied, so a frame's events allocate nothing.
#pragma once

#include <cstddef>

#include "platform/engine/game_object.h"

namespace present {

template <typename H, typename Fn>
void ForEachHandler(const engine::GameObject& object, Fn&& fn) {
    const auto& components = object.components();
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        engine::Component* c = components[i].get();
        if (auto* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled()) fn(*h);
    }
}

}  // namespace present
