/*
 * Finds a figure's parts and swaps their sprites, treating a missing part as nothing to do.
 */
#include "dressup/look_part.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace game {

PartRef FindLookPart(std::string_view name) {
    engine::GameObject* g = engine::GameObject::Find(name);
    present::SpriteRenderer* sr = g ? g->GetComponent<present::SpriteRenderer>() : nullptr;
    // An object without a SpriteRenderer counts as missing too.
    if (!sr) engine::Log::Warn("Look: no part {} among the active objects", name);
    return sr;
}

void ShowItem(const PartRef& part, const present::Sprite* sprite, bool enable) {
    present::SpriteRenderer* sr = part.Get();
    if (!sr || !sprite) return;
    sr->sprite = *sprite;
    if (enable) sr->SetEnabled(true);
}

void ClearItem(const PartRef& part) {
    // The renderer stays enabled, so the next ShowItem makes the part visible again.
    if (present::SpriteRenderer* sr = part.Get()) sr->sprite = {};
}

}  // namespace game
