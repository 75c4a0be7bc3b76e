// The item grids of the makeup and wardrobe scenes, and their category buttons.
//
// A grid is a white card of item tiles, four to a row; each tile shows the kind's
// thumbnail (ui/items/<icon>.svg) in the item's palette colours and is named after
// its handler and item number ("Shirts3", "Lips0"). Locked items carry a lock overlay
// named by its preference key (the video-lock pass reads it): the tile is not
// interactable and a tap on the lock says the item is locked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/rect_transform.h"

namespace scenes::kit {

struct ItemGridDef {
    std::string name;          // the grid object
    std::string title;         // shown on the card
    std::string button;        // item button prefix: the handler's name
    std::string palette;       // the kind's palette (item colours of the thumbnails)
    int count = 0;
    // The thumbnail of item i (a file under ui/items/, without ".svg").
    std::function<std::string(int)> icon;
    std::vector<int> locked;   // item numbers behind a lock
    std::string lockPrefix;    // lock name: "Lock_" + lockPrefix + button + number
    int columns = 4;
};

struct ItemGrid {
    engine::GameObject* root = nullptr;
    std::vector<present::Button*> items;
    std::vector<engine::GameObject*> locks;
};

inline constexpr float kItemTile = 150;
inline constexpr float kItemGap = 18;

// The card's size for `count` items, `columns` to a row.
engine::Vector2 ItemGridSize(int count, int columns);

ItemGrid BuildItemGrid(engine::GameObject* parent, const present::RectLayout& layout, const ItemGridDef& def,
                       std::function<void(int)> onItem);

// A round violet category button with the kind's thumbnail in white.
present::Button* CategoryButton(std::string name, engine::GameObject* parent, const present::RectLayout& layout,
                                const std::string& icon);

// Every thumbnail and tile of these grids, made on worker threads in one go.
void PrefetchItemArt(const std::vector<ItemGridDef>& grids);

}  // namespace scenes::kit
