// The art of one wardrobe or makeup item, and the one guarded way to pick an item
// from a list by the index a button or the stored look gives.
//
// A scene offers six to ten items of each kind but shows few of them, so an item's
// sprite is made the first time it is asked for (a recipe the scene gives), not when
// the scene is built.
//
//   const present::Sprite* s = PickSprite(Lips, i, "lips");  // null (and a log line)
//                                                             // for -1 or past the end
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/present/texture_cache.h"

namespace game {

class ItemSprite {
public:
    ItemSprite() = default;
    explicit ItemSprite(present::Sprite ready) : sprite_(ready), made_(true) {}
    explicit ItemSprite(std::function<present::Sprite()> make) : make_(std::move(make)) {}

    // The sprite, made on the first call.
    const present::Sprite& Get() const;
    bool made() const { return made_; }

private:
    std::function<present::Sprite()> make_;
    mutable present::Sprite sprite_;
    mutable bool made_ = false;
};

using ItemList = std::vector<ItemSprite>;

// True when 0 <= i < count; otherwise one log line "Look: no <what> number <i> (of
// <count>)" and false. Every item, category and colour index goes through here.
bool ValidIndex(int i, size_t count, std::string_view what);

// The item's sprite, or null when the index is not valid (logged as above).
const present::Sprite* PickSprite(const ItemList& list, int i, std::string_view what);

}  // namespace game
