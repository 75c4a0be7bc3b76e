// The body parts a look controller changes: found by name among the active objects
// once the figure is shown, then given an item's sprite.
//
// A part that the figure starts without (lips, blush, lenses, jewellery) is an active
// object whose renderer is off; showing an item on it turns the renderer on. The
// closed lids ("CloseEye") are the exception: their renderer says whether the eyes are
// closed, so a new shade changes only their sprite.
#pragma once

#include <string_view>

#include "platform/engine/handle.h"
#include "platform/present/sprite_renderer.h"

namespace game {

using PartRef = engine::Ref<present::SpriteRenderer>;

// The renderer of the first active object of that name; empty (one log line) if none.
PartRef FindLookPart(std::string_view name);

// Puts `sprite` on the part and turns its renderer on (`enable` false: the sprite only).
// A null sprite (a bad index, already logged) or a missing part changes nothing.
void ShowItem(const PartRef& part, const present::Sprite* sprite, bool enable = true);

// The part shows nothing (a skinned part given no mesh).
void ClearItem(const PartRef& part);

}  // namespace game
