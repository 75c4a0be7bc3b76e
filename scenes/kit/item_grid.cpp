/*
 * Lays out cards of numbered item tiles and colours their thumbnails. ItemGridSize and
 * BuildItemGrid share the same padding, gaps and title band, so the layout passed in should carry
 * the size computed for the same count and columns. PrefetchItemArt requests thumbnails with the
 * palettes and raster scale the builders load with, so it helps only when called before them.
 */
#include "scenes/kit/item_grid.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/toast.h"
#include "scenes/kit/look_items.h"
#include "scenes/kit/ui_kit.h"

namespace scenes::kit {

using engine::GameObject;
using engine::Vector2;
using present::Button;
using present::Image;
using present::TextureCache;

namespace {

constexpr float kTitleBand = 96;
constexpr float kPad = 26;
constexpr float kThumbRaster = 1.3f;  // 120-unit art on a 150-unit tile, sharp at 1080p

std::string ThumbFile(const std::string& icon) { return "ui/items/" + icon + ".svg"; }

const present::Palette& WhiteIcon() {
    static const present::Palette p{{"#FF5C8A", "#FFFFFF"}, {"#E0466F", "#E9E1F2"}};
    return p;
}

}  // namespace

// Rows round up: 7 items in 4 columns give 2 rows, so 4 * 150 + 3 * 18 + 52 = 706 wide and 2 * 150
// + 18 + 52 + 96 = 466 high. A count of zero still gets room for one tile.
Vector2 ItemGridSize(int count, int columns) {
    columns = std::max(1, columns);
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int cols = std::clamp(count, 1, columns);
    return {float(cols) * kItemTile + float(cols - 1) * kItemGap + 2 * kPad,
            float(rows) * kItemTile + float(rows - 1) * kItemGap + 2 * kPad + kTitleBand};
}

ItemGrid BuildItemGrid(GameObject* parent, const present::RectLayout& layout, const ItemGridDef& def,
                       std::function<void(int)> onItem) {
    ItemGrid grid;
    Popup card = Card(def.name, parent, layout, def.title, nullptr, 48);
    grid.root = card.root;
    const Vector2 size = layout.sizeDelta;
    const RoundedSprite tile = RoundedRect({.size = {kItemTile, kItemTile}, .radius = 34, .fill = "#F6F1FC",
                                            .outline = "#C9B8E8", .outlineWidth = 4, .shadow = false});
    for (int i = 0; i < def.count; ++i) {
        const int columns = std::max(1, def.columns);
        const int row = i / columns, col = i % columns;
        // Tile centres are measured from the card's centre, y up: on a 706 x 466 card the first is
        // at (-252, 36) and the second row at y = -132.
        const float x = -size.x / 2 + kPad + kItemTile / 2 + float(col) * (kItemTile + kItemGap);
        const float y = size.y / 2 - kTitleBand - kPad - kItemTile / 2 - float(row) * (kItemTile + kItemGap);
        present::RectTransform* r =
            present::CreateRect(def.button + std::to_string(i), card.root, At(x, y, kItemTile, kItemTile));
        auto* back = r->gameObject().AddComponent<Image>();
        back->sprite = tile.sprite;
        auto* button = r->gameObject().AddComponent<Button>();
        Image* thumb = Picture("Icon", &r->gameObject(), ThumbFile(def.icon(i)), At(0, 0, 120, 120));
        thumb->sprite = TextureCache::Load(ThumbFile(def.icon(i)), ItemColours(def.palette, i), kThumbRaster);
        // The thumbnail lies over the tile, so it must let taps through to the tile's button.
        thumb->raycastTarget = false;
        OnClick(button, [onItem, i] { onItem(i); });
        grid.items.push_back(button);

        // Only locked items go on from here, so positions in grid.locks don't match item numbers,
        // while those in grid.items do.
        if (std::find(def.locked.begin(), def.locked.end(), i) == def.locked.end()) continue;
        GameObject* lock = LockBadge(&r->gameObject(), tile.sprite, 84);
        lock->SetName("Lock_" + def.lockPrefix + def.button + std::to_string(i));
        button->interactable = false;
        auto* tap = lock->AddComponent<Button>();
        OnClick(tap, [] { present::Toast::Show("This item is locked"); });
        grid.locks.push_back(lock);
    }
    return grid;
}

Button* CategoryButton(std::string name, GameObject* parent, const present::RectLayout& layout,
                       const std::string& icon) {
    Button* b = RoundButton(std::move(name), parent, layout, "play", false);
    if (Image* img = IconOf(b)) img->sprite = TextureCache::Load(ThumbFile(icon), WhiteIcon(), kThumbRaster);
    return b;
}

void PrefetchItemArt(const std::vector<ItemGridDef>& grids) {
    std::vector<present::ArtRequest> art;
    for (const ItemGridDef& g : grids) {
        // The white copy matches what CategoryButton loads, provided that button is given the icon
        // of item 0.
        if (g.count > 0) art.push_back({.file = ThumbFile(g.icon(0)), .palette = WhiteIcon(), .scale = kThumbRaster});
        for (int i = 0; i < g.count; ++i)
            art.push_back({.file = ThumbFile(g.icon(i)), .palette = ItemColours(g.palette, i), .scale = kThumbRaster});
    }
    TextureCache::Prefetch(art);
}

}  // namespace scenes::kit
