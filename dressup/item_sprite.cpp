/*
 * Makes an item's sprite on first use and guards every list lookup here with an index check.
 */
#include "dressup/item_sprite.h"

#include "platform/engine/log.h"

namespace game {

const present::Sprite& ItemSprite::Get() const {
    if (!made_) {
        // The recipe is tried once; without one, the default sprite is returned.
        made_ = true;
        if (make_) sprite_ = make_();
    }
    return sprite_;
}

bool ValidIndex(int i, size_t count, std::string_view what) {
    if (i >= 0 && size_t(i) < count) return true;
    engine::Log::Warn("Look: no {} number {} (of {})", what, i, count);
    return false;
}

// The pointer aims into the list, so it lasts only until the list is resized.
const present::Sprite* PickSprite(const ItemList& list, int i, std::string_view what) {
    return ValidIndex(i, list.size(), what) ? &list[size_t(i)].Get() : nullptr;
}

}  // namespace game
