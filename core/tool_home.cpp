/*
 * Runs one hop at a time per ToolHome: Send starts it, and Cancel or Settle ends it early.
 */
#include "core/tool_home.h"

#include "platform/engine/game_object.h"
#include "platform/present/sprite_renderer.h"

namespace game {
namespace {
void Land(engine::GameObject& tool, engine::Vector3 rest, int order) {
    tool.transform().SetLocalPosition(rest);
    if (auto* sr = tool.GetComponent<present::SpriteRenderer>()) sr->sortingOrder = order;
}
}  // namespace

void ToolHome::Send(engine::Component& tool, engine::Vector3 rest, int order, float height, float seconds) {
    engine::Tween::Kill(jump_);
    rest_ = rest;
    order_ = order;
    // The callback holds a handle, not a pointer, so a tool destroyed before landing is skipped.
    engine::Ref<engine::GameObject> object = &tool.gameObject();
    jump_ = engine::Tween::LocalJump(&tool, rest, height, 1, seconds).OnComplete([object, rest, order] {
        if (engine::GameObject* t = object.Get()) Land(*t, rest, order);
    });
}

bool ToolHome::Cancel() {
    if (!engine::Tween::IsActive(jump_)) return false;
    engine::Tween::Kill(jump_);
    jump_ = {};
    return true;
}

void ToolHome::Settle(engine::GameObject& tool) {
    // Without a running hop the tool stays put; otherwise an old rest_ and order_ could be applied
    // to it.
    if (!Cancel()) return;
    Land(tool, rest_, order_);
}

}  // namespace game
