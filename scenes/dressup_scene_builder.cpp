// The wardrobes of the girl ("5.FemaleDressUp") and of the boy ("5.MaleDressUp").
//
// Layout (canvas units of the 1920 reference; 150 to a world unit): the chosen figure
// on a pedestal right of the centre; the category buttons in a strip at the bottom
// left (it slides in from the left), clear of the banner; the open category's grid in
// a card above them;
// Home at the top left, Next at the bottom right after 5 s.
#include <string>
#include <vector>

#include "core/char_selection_obj.h"
#include "platform/engine/scene_manager.h"
#include "dressup/dress_up_obj.h"
#include "dressup/female_controller.h"
#include "dressup/male_controller.h"
#include "scenes/flow_builders.h"
#include "scenes/kit/activity_exits.h"
#include "scenes/kit/character_manifest.h"
#include "scenes/kit/figure_slot.h"
#include "scenes/kit/item_grid.h"
#include "scenes/kit/look_items.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/look_scenes.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
namespace kit = scenes::kit;

constexpr float kFigureHeight = 6.2f;
// Shared by the pedestal and every figure slot, so both move together. With a height of 6.2 a
// figure reaches from y -3.3 up to about 2.9.
constexpr Vector2 kFeet{1.9f, -3.3f};
constexpr int kFigureOrder = 20;
// Scales the raster with the drawn height, so a figure keeps the same pixel density if
// kFigureHeight changes.
constexpr float kFigureRaster = kCharacterRasterScale * kFigureHeight / kCharacterHeight;

// A step of 172 leaves a gap of 22 between buttons 150 wide. kStripHidden must exceed the widest
// strip, or its right end stays in view.
constexpr float kCategory = 150, kCategoryStep = 172, kStripPad = 40, kStripHidden = -1200;
// The strip ends at 100 + 190 = 290, so a grid starting at 310 clears it by 20.
constexpr float kGridLeft = 40, kGridBottom = 310, kStripBottom = 100;
constexpr int kGridColumns = 5;

using Slots = std::vector<Ref<GameObject>>;

// One wardrobe category. Its position in the list is its number: strip button i calls
// MainGrid_Click(i), and its grid is entry i of AllGrids.
struct Category {
    kit::ItemGridDef grid;
    // The shown figure's look controller handles item i.
    std::function<void(const Slots& slots, int i)> choose;
};

// Turns a controller's click method into a Category handler. The figure is looked up at each
// click, because which slot is shown is not known while the scene is built.
template <typename Controller>
std::function<void(const Slots&, int)> Handler(void (Controller::*fn)(int)) {
    return [fn](const Slots& slots, int i) {
        // Takes the first slot that is active along with its parents and has this controller.
        // Emptied references are skipped, and with no figure shown the click does nothing.
        for (const Ref<GameObject>& slot : slots)
            if (GameObject* g = slot.Get(); g && g->activeInHierarchy())
                if (auto* c = g->GetComponent<Controller>()) {
                    (c->*fn)(i);
                    return;
                }
    };
}

kit::ItemGridDef Grid(const char* name, const char* title, const char* button, const char* palette, const char* icon,
                      std::vector<int> locked, const char* lockPrefix) {
    // The icon callback outlives this call, so it captures its own string instead of the caller's
    // pointer.
    std::string file = icon;
    // The item count comes from the palette, so a colour added there adds an item here too.
    return {.name = name, .title = title, .button = button, .palette = palette,
            .count = kit::PaletteSize(palette), .icon = [file](int) { return file; },
            .locked = std::move(locked), .lockPrefix = lockPrefix, .columns = kGridColumns};
}

std::vector<Category> GirlCategories() {
    using game::FemaleController;
    kit::ItemGridDef shirts = Grid("ShirtsGrid", "Dresses & tops", "Shirts", "clothes", "shirt", {9}, "FDress");
    // This grid mixes dresses and tops, so its icon depends on the item; the other grids use one
    // icon throughout. It must be set before the list below copies the definition.
    shirts.icon = [](int i) { return std::string(FemaleController::IsDress(i) ? "dress" : "shirt"); };
    return {
        {shirts, Handler(&FemaleController::Shirts_Click)},
        {Grid("SkirtsGrid", "Skirts", "Skirt", "clothes", "skirt", {8}, "FDress"), Handler(&FemaleController::Skirt_Click)},
        {Grid("LegsGrid", "Leggings", "Leggis", "clothes", "legs", {}, "FDress"), Handler(&FemaleController::Leggis_Click)},
        {Grid("ShoesGrid", "Shoes", "Shoes", "clothes", "shoes", {9}, "FDress"), Handler(&FemaleController::Shoes_Click)},
        {Grid("EarringsGrid", "Earrings", "Earings", "jewel", "earrings", {}, "FDress"),
         Handler(&FemaleController::Earings_Click)},
        {Grid("NecklacesGrid", "Necklaces", "Necklace", "jewel", "necklace", {7}, "FDress"),
         Handler(&FemaleController::Necklace_Click)},
    };
}

std::vector<Category> BoyCategories() {
    using game::MaleController;
    return {
        {Grid("LegsGrid", "Trousers", "Leggis", "clothes", "legs", {9}, "MDress"), Handler(&MaleController::Leggis_Click)},
        {Grid("ShirtsGrid", "Shirts", "Shirts", "clothes", "shirt", {8}, "MDress"), Handler(&MaleController::Shirts_Click)},
        {Grid("ShoesGrid", "Shoes", "Shoes", "clothes", "shoes", {9}, "MDress"), Handler(&MaleController::Shoes_Click)},
    };
}

// The order matters: figures come before grids, whose callbacks copy the slot list, and categories
// before the strip, which is sized by their number.
void Build(bool male) {
    kit::Frame f = kit::BuildFrame(male ? kit::Theme::Cool : kit::Theme::Warm);
    GameObject* canvas = f.canvas;
    const char* gender = male ? "boy" : "girl";

    GameObject* controller = GameObject::Create(male ? "MaleDressUp" : "FemaleDressUp");
    // The casts give both branches one common type, which the conditional operator needs.
    game::DressUpObj* scene = male ? static_cast<game::DressUpObj*>(controller->AddComponent<game::MaleDressUpObj>())
                                   : static_cast<game::DressUpObj*>(controller->AddComponent<game::FemaleDressUpObj>());

    // The figures, hidden under their parent until the controller starts.
    kit::Pedestal(kFeet, 3.2f, kFigureOrder - 2);
    GameObject* parent = GameObject::Create(male ? "MalePa" : "FemalPrnt");
    // At least one slot is made, even when the manifest lists no character of this gender.
    const int count = std::max(1, CharacterManifest::Load().CharacterCount(gender));
    for (int i = 0; i < count; ++i) {
        GameObject* slot = GameObject::Create(std::string(male ? "Boy" : "Girl") + std::to_string(i), &parent->transform());
        slot->transform().SetPosition({kFeet.x, kFeet.y, 0});
        slot->AddComponent<kit::FigureSlot>()->spec = {
            .gender = gender, .index = i, .height = kFigureHeight, .sortingOrder = kFigureOrder, .rasterScale = kFigureRaster};
        // Height and raster scale must match the FigureSlot above, so that the clothes fit the
        // body.
        const kit::LookArt art{.character = i, .height = kFigureHeight, .rasterScale = kFigureRaster};
        if (male) kit::FillMaleLook(*slot->AddComponent<game::MaleController>(), art);
        else kit::FillFemaleLook(*slot->AddComponent<game::FemaleController>(), art);
        slot->SetActive(false);
        scene->AllChrctrs.push_back(slot);
    }
    // Slot and parent are both off, so a figure shows only once both are switched on.
    parent->SetActive(false);
    // The downcast is valid because the same flag chose the component type above.
    if (male) static_cast<game::MaleDressUpObj*>(scene)->MalePa = parent;
    else static_cast<game::FemaleDressUpObj*>(scene)->FemalPrnt = parent;

    // The grids, one per category; none open at first.
    const std::vector<Category> categories = male ? BoyCategories() : GirlCategories();
    std::vector<kit::ItemGridDef> defs;
    for (const Category& c : categories) defs.push_back(c.grid);
    kit::PrefetchItemArt(defs);
    for (const Category& c : categories) {
        // The rectangle is placed by its centre, so half the size is added to keep the left and
        // bottom edges fixed. A grid of 800 x 600 would be centred at (440, 610).
        const Vector2 size = kit::ItemGridSize(c.grid.count, c.grid.columns);
        // The categories die when Build returns, so the callback keeps its own copies of the
        // handler and the slot list.
        auto choose = c.choose;
        kit::ItemGrid grid = kit::BuildItemGrid(
            canvas, kit::Anchored({0, 0}, kGridLeft + size.x / 2, kGridBottom + size.y / 2, size.x, size.y), c.grid,
            [choose, slots = scene->AllChrctrs](int i) { choose(slots, i); });
        grid.root->SetActive(false);
        scene->AllGrids.push_back(grid.root);
        // Locks of all grids go into one list in category order, so reordering categories also
        // moves these entries.
        for (GameObject* lock : grid.locks) scene->On_Video_Lock.push_back(lock);
    }

    // The category strip, out of sight to the left until it slides in.
    const float stripWidth = 2 * kStripPad + float(categories.size()) * kCategoryStep - (kCategoryStep - kCategory);
    // With anchor and pivot at the bottom left, the x position is the strip's left edge. Six
    // categories give 80 + 1032 - 22 = 1090, ending at -110 while hidden; a seventh would make it
    // 1262 and stick out by 62.
    present::RectTransform* strip = present::CreateRect(
        "Sidebbtns", canvas,
        {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchoredPosition = {kStripHidden, kStripBottom},
         .sizeDelta = {stripWidth, kCategory + 2 * 20}});
    kit::RoundedFill("StripBack", &strip->gameObject(), {.size = {stripWidth, kCategory + 40}, .radius = 60})->color.a = 0.9f;
    for (size_t i = 0; i < categories.size(); ++i) {
        // Buttons are placed from the strip's centre, hence the half width taken off. For six
        // categories x runs from -430 to 430.
        const float x = kStripPad + kCategory / 2 + float(i) * kCategoryStep - stripWidth / 2;
        // The sample index matters only for the girl's first grid, where item 3 decides between
        // the dress and shirt icons.
        present::Button* b = kit::CategoryButton("MainGrid" + std::to_string(i), &strip->gameObject(),
                                                 kit::At(x, 0, kCategory, kCategory), categories[i].grid.icon(male ? 0 : 3));
        const int index = int(i);
        kit::OnClick(b, scene, [index](game::DressUpObj* s) { s->MainGrid_Click(index); });
    }
    scene->Sidebbtns = strip;

    present::Button* next = kit::BuildActivityExits(canvas, {.next = kit::Anchored({1, 0}, -250, 125, 390, 130),
                                                             .panelTitle = "Looking great!",
                                                             .panelBody = "What a stylish outfit!"})
                                .next;
    // Next starts at zero scale, present but invisible, until it is scaled up.
    next->transform().SetLocalScale({0, 0, 0});
    scene->NextBtn = &next->gameObject();
}

}  // namespace

void BuildDressUpScene(engine::Scene&, bool male) { Build(male); }

void RegisterLookScenes() {
    using engine::SceneManager;
    // The lambdas fix the gender, since a registered builder receives only the scene.
    SceneManager::Register("5.FemaleDressUp", flow::kFemaleDressUp, [](engine::Scene& s) { BuildDressUpScene(s, false); });
    SceneManager::Register("5.MaleDressUp", flow::kMaleDressUp, [](engine::Scene& s) { BuildDressUpScene(s, true); });
    SceneManager::Register("4.FemaleMakeUp", flow::kFemaleMakeUp, BuildMakeUpScene);
}

}  // namespace scenes
