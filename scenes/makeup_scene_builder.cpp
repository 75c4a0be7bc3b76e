// The girl's makeup scene ("4.FemaleMakeUp").
//
// Layout: the girl large at the centre as in the spa (11 units tall, the face centre
// at (0, 0.35)); the category tray at the bottom with its two pages (lips, blush, eye
// shade; lashes, lenses, earrings, necklaces) and the page arrows at its ends; the open
// category's grid in a card at the left; the tools waiting at the right of the face;
// Home at the top left, Next at the bottom right once page two has been open 5 s.
//
// Each painted area (lips, closed lids, cheeks) has a grid of mask pieces over it,
// the dummy renderer with the old look at the girl's part's own place and order, and
// a PaintMask that cuts the dummy to the pieces left and the girl's part to the rest.
#include <string>
#include <vector>

#include "core/char_selection_obj.h"
#include "dressup/female_controller.h"
#include "makeup/female_make_obj.h"
#include "makeup/lips_col.h"
#include "makeup/paint_mask.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/rect_mask_2d.h"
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
using engine::Vector3;
using game::FemaleController;
using game::FemaleMakeObj;
using present::SpriteRenderer;
using present::TextureCache;
namespace kit = scenes::kit;

constexpr float kFigureHeight = 11;
constexpr float kFrameToWorld = kFigureHeight / 1000;
constexpr float kFigureRaster = 1.1f;
constexpr Vector2 kFaceCentre{0, 0.35f};
constexpr int kFigureOrder = 10;
constexpr float kLocalUnit = 0.01f;     // the tool root: scale 100 is a tool's size
constexpr Vector2 kToolHome{3.7f, -0.9f};
constexpr float kToolSize = 2.0f;
constexpr float kToolTip = 0.4f;        // the collider at the tip, world units
constexpr int kToolOrder = 45, kHintOrder = 60;

// Canvas units.
// Clear of the banner below and of Next at the right.
constexpr float kTrayWidth = 1040, kTrayHeight = 230, kTrayX = -40, kTrayY = 205;
constexpr float kPageStep = 260, kPageTwoStep = 175;  // between the categories of a page
constexpr float kGridLeft = 40, kGridBottom = 345;

Vector2 FrameToWorld(Vector2 frame) {
    return {kFaceCentre.x + (frame.x - 300) * kFrameToWorld, kFaceCentre.y + (250 - frame.y) * kFrameToWorld};
}

int PartOrder(std::string_view part) {
    const ManifestGender* g = CharacterManifest::Load().FindGender("girl");
    if (!g) return kFigureOrder;
    for (size_t i = 0; i < g->parts.size(); ++i)
        if (g->parts[i].object == part) return kFigureOrder + int(i);
    return kFigureOrder + int(g->parts.size());
}

// The head joint, where every face part of the rig hangs.
Vector2 HeadJoint() { return FrameToWorld({300, 410}); }

// A frame box (x0, y0, x1, y1; y down) cut into cols x rows pieces named `piece`,
// children of `parent`, each a trigger the tools' colliders wipe. Pieces start wiped.
void Pieces(GameObject* parent, const char* piece, Vector2 from, Vector2 to, int cols, int rows,
            std::vector<Ref<GameObject>>& out) {
    const Vector2 lo = FrameToWorld({from.x, to.y}), hi = FrameToWorld({to.x, from.y});
    const float w = (hi.x - lo.x) / float(cols), h = (hi.y - lo.y) / float(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            GameObject* g = GameObject::Create(piece, &parent->transform());
            g->transform().SetPosition({lo.x + (float(c) + 0.5f) * w, lo.y + (float(r) + 0.5f) * h, 0});
            g->AddComponent<present::BoxCollider2D>(present::BoxColliderDef{.size = {w, h}, .isTrigger = true});
            g->SetActive(false);
            out.push_back(g);
        }
}

// The dummy of an area: the old look at the girl's part's own place and order.
SpriteRenderer* Dummy(const char* name, GameObject* parent, std::string_view part, present::Sprite look) {
    GameObject* g = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    const Vector2 at = HeadJoint();
    g->transform().SetPosition({at.x, at.y, 0});
    return g->AddComponent<SpriteRenderer>(present::SpriteDef{.sprite = look, .order = PartOrder(part)});
}

GameObject* Area(const char* name, GameObject* parent, SpriteRenderer* dummy, const char* part) {
    GameObject* g = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    auto* mask = g->AddComponent<game::PaintMask>();
    mask->dummy = dummy;
    mask->partName = part;
    return g;
}

GameObject* Tool(const char* name, GameObject* root, const std::string& art, const present::Palette& palette,
                 Vector2 tip, GameObject* pieces) {
    present::Sprite s = TextureCache::Load(art, palette, 1.3f);
    s.pivot = tip;
    GameObject* g = GameObject::Create(name, &root->transform());
    g->AddComponent<SpriteRenderer>(present::SpriteDef{.sprite = s, .order = kToolOrder, .size = Vector2{kToolSize, kToolSize}});
    const Vector2 rootAt = root->transform().position().xy();
    g->transform().SetLocalPosition({(kToolHome.x - rootAt.x) / kLocalUnit, (kToolHome.y - rootAt.y) / kLocalUnit, 0});
    g->transform().SetLocalScale({100, 100, 1});
    g->AddComponent<present::BoxCollider2D>(
        present::BoxColliderDef{.size = {kToolTip, kToolTip}, .detectOverlaps = true});
    g->AddComponent<game::LipsCol>()->MaskParenObj = pieces;
    g->SetActive(false);
    return g;
}

GameObject* Hint(const char* name, Vector2 at) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition({at.x, at.y, 0});
    g->AddComponent<SpriteRenderer>(present::SpriteDef{
        .sprite = TextureCache::Load("ui/hand.svg", {}, 1.2f), .order = kHintOrder, .size = Vector2{1.0f, 1.12f}});
    g->SetActive(false);
    return g;
}

struct Category {
    kit::ItemGridDef grid;
    void (FemaleController::*choose)(int);
    bool blush = false;  // the blush buttons also start the blush task
};

kit::ItemGridDef Grid(const char* name, const char* title, const char* button, const char* palette, const char* icon,
                      std::vector<int> locked) {
    std::string file = icon;
    return {.name = name, .title = title, .button = button, .palette = palette,
            .count = kit::PaletteSize(palette), .icon = [file](int) { return file; },
            .locked = std::move(locked), .lockPrefix = "FMake"};
}

std::vector<Category> Categories() {
    return {
        {Grid("LipsGrid", "Lipstick", "Lips", "lips", "lips", {7}), &FemaleController::Lips_Click},
        {Grid("BlushGrid", "Blush", "BlusOn", "blush", "blush", {}), &FemaleController::BlusOn_Click, true},
        {Grid("EyeShadeGrid", "Eye shade", "EyeShade", "eye_shade", "shade", {7}), &FemaleController::EyeShade_Click},
        {Grid("LashesGrid", "Lashes", "EyeLash", "lashes", "lashes", {}), &FemaleController::EyeLash_Click},
        {Grid("LensGrid", "Lenses", "Lens", "lens", "lens", {7}), &FemaleController::Lens_Click},
        {Grid("EarringsGrid", "Earrings", "Earings", "jewel", "earrings", {}), &FemaleController::Earings_Click},
        {Grid("NecklacesGrid", "Necklaces", "Necklace", "jewel", "necklace", {}), &FemaleController::Necklace_Click},
    };
}
constexpr int kPageOneCount = 3;

void Build() {
    kit::Frame f = kit::BuildFrame(kit::Theme::Warm);
    GameObject* canvas = f.canvas;
    const int chosen = std::clamp(game::CharSelectionObj::record.SelectedChar, 0, 2);

    GameObject* controller = GameObject::Create("FemaleMakeUp");
    auto* make = controller->AddComponent<FemaleMakeObj>();

    // The girls, built when shown, each with her look controller.
    GameObject* parent = GameObject::Create("FemaleParent");
    const Vector2 feet = FrameToWorld({300, 1000});
    const int count = std::max(1, CharacterManifest::Load().CharacterCount("girl"));
    for (int i = 0; i < count; ++i) {
        GameObject* slot = GameObject::Create("Girl" + std::to_string(i), &parent->transform());
        slot->transform().SetPosition({feet.x, feet.y, 0});
        slot->AddComponent<kit::FigureSlot>()->spec = {
            .gender = "girl", .index = i, .height = kFigureHeight, .sortingOrder = kFigureOrder, .rasterScale = kFigureRaster};
        kit::FillFemaleLook(*slot->AddComponent<FemaleController>(),
                            {.character = i, .height = kFigureHeight, .rasterScale = kFigureRaster});
        slot->SetActive(false);
        make->AllChrctrs.push_back(slot);
    }
    parent->SetActive(false);
    make->FemaleParent = parent;

    // The painted areas. Lids: the plain closed lids of the chosen girl until a shade is set.
    SpriteRenderer* lips = Dummy("DumLips", nullptr, "LipsSp", {});
    GameObject* lipsPieces = Area("LipsMask", nullptr, lips, "LipsSp");
    Pieces(lipsPieces, "LipsCol", {262, 318}, {338, 370}, 6, 2, make->LipsMask);
    make->DumLips = lips;

    GameObject* shadeWork = GameObject::Create("EyeShadeWork");
    SpriteRenderer* lids = Dummy("DumShade", shadeWork, "CloseEye",
                                 VariantSprite("girl", "CloseEye", chosen, 0, kFigureHeight, kFigureRaster));
    GameObject* shadePieces = Area("ShadeMask", shadeWork, lids, "CloseEye");
    for (float cx : {240.f, 360.f}) Pieces(shadePieces, "ShadeCol", {cx - 44, 208}, {cx + 44, 300}, 4, 3, make->ShadeMask);
    shadeWork->SetActive(false);
    make->EyeShadeWork = shadeWork;
    make->DumShade = lids;

    SpriteRenderer* cheeks = Dummy("DumBlushOne", nullptr, "BlushOnSp", {});
    GameObject* blushPieces = Area("BlushOnMask", nullptr, cheeks, "BlushOnSp");
    for (float cx : {214.f, 386.f}) Pieces(blushPieces, "BlushCol", {cx - 44, 292}, {cx + 44, 346}, 4, 2, make->BlushOnMask);
    make->DumBlushOne = cheeks;

    // The tools, waiting at the right of the face; the finger holds them at the tip.
    GameObject* tools = GameObject::Create("DraggableObjs");
    tools->transform().SetLocalScale({kLocalUnit, kLocalUnit, 1});
    const int lipColours = kit::PaletteSize("lips"), shadeColours = kit::PaletteSize("eye_shade");
    GameObject* lipstick = Tool("Lipstick", tools, "makeup/lipstick.svg", kit::ItemColours("lips", 0), {0.33f, 0.89f}, lipsPieces);
    GameObject* brush = Tool("EyeShadeObj", tools, "makeup/shade_brush.svg", kit::ItemColours("eye_shade", 0),
                             {0.22f, 0.90f}, shadePieces);
    GameObject* blush = Tool("BlushOn", tools, "makeup/blush_brush.svg", {}, {0.22f, 0.90f}, blushPieces);
    for (int i = 0; i < lipColours; ++i)
        make->Lipsticks_Sp.emplace_back([i] {
            present::Sprite s = TextureCache::Load("makeup/lipstick.svg", kit::ItemColours("lips", i), 1.3f);
            s.pivot = {0.33f, 0.89f};
            return s;
        });
    for (int i = 0; i < shadeColours; ++i)
        make->EyeShade_Sp.emplace_back([i] {
            present::Sprite s = TextureCache::Load("makeup/shade_brush.svg", kit::ItemColours("eye_shade", i), 1.3f);
            s.pivot = {0.22f, 0.90f};
            return s;
        });
    make->DraggableObjs = tools;
    make->Lipstick = lipstick;
    make->EyeShade = brush;
    make->BlushOn = blush;
    make->LipsIndi = Hint("LipsIndi", {0.85f, -1.55f});
    make->EyeIndi = Hint("EyeIndi", {1.45f, -0.55f});

    // The grids at the left.
    const std::vector<Category> categories = Categories();
    std::vector<kit::ItemGridDef> defs;
    for (const Category& c : categories) defs.push_back(c.grid);
    kit::PrefetchItemArt(defs);
    Ref<FemaleMakeObj> makeRef = make;
    for (const Category& c : categories) {
        const Vector2 size = kit::ItemGridSize(c.grid.count, c.grid.columns);
        auto choose = c.choose;
        const bool blushTask = c.blush;
        kit::ItemGrid grid = kit::BuildItemGrid(
            canvas, kit::Anchored({0, 0}, kGridLeft + size.x / 2, kGridBottom + size.y / 2, size.x, size.y), c.grid,
            [choose, blushTask, makeRef](int i) {
                if (FemaleController* look = FemaleController::instance.Get()) (look->*choose)(i);
                if (blushTask)
                    if (FemaleMakeObj* m = makeRef.Get()) m->BlushOn_Work();
            });
        grid.root->SetActive(false);
        make->AllGrids.push_back(grid.root);
        for (GameObject* lock : grid.locks) make->On_Video_Lock.push_back(lock);
    }

    // The category tray: a masked window over the strip of two pages.
    present::RectTransform* tray = kit::Group("CategoryTray", canvas, kit::Anchored({0.5f, 0}, kTrayX, kTrayY, kTrayWidth, kTrayHeight));
    kit::RoundedFill("TrayBack", &tray->gameObject(), {.size = {kTrayWidth, kTrayHeight}, .radius = 64})->color.a = 0.9f;
    const float windowWidth = kTrayWidth - 300;
    present::RectTransform* window = kit::Group("StripWindow", &tray->gameObject(), kit::At(0, 0, windowWidth, kTrayHeight));
    window->gameObject().AddComponent<present::RectMask2D>();
    present::RectTransform* strip = kit::Group("_Container", &window->gameObject(),
                                               kit::At(FemaleMakeObj::kPageOneX, 0, 4000, kTrayHeight));
    make->_Container = strip;
    // Page one is seen with the strip at kPageOneX, page two at kPageTwoX.
    for (size_t i = 0; i < categories.size(); ++i) {
        const bool pageOne = int(i) < kPageOneCount;
        const int slot = pageOne ? int(i) : int(i) - kPageOneCount;
        const float centre = pageOne ? -FemaleMakeObj::kPageOneX + (float(slot) - 1) * kPageStep
                                     : -FemaleMakeObj::kPageTwoX + (float(slot) - 1.5f) * kPageTwoStep;
        present::Button* b = kit::CategoryButton("MainGrid" + std::to_string(i), &strip->gameObject(),
                                                 kit::At(centre, 0, 160, 160), categories[i].grid.icon(0));
        const int index = int(i);
        kit::OnClick(b, make, [index](FemaleMakeObj* m) { m->MainGrid_Click(index); });
    }
    // The arrows at the tray's ends: "more" to page two (it scales in after 5 s), back.
    present::Button* more = kit::RoundButton("NextObj1", &tray->gameObject(), kit::Anchored({1, 0.5f}, -80, 0, 140, 140), "next");
    more->transform().SetLocalScale({0, 0, 0});
    kit::OnClick(more, make, &FemaleMakeObj::NextObj1_Click);
    present::Button* back = kit::RoundButton("NextObj2", &tray->gameObject(), kit::Anchored({0, 0.5f}, 80, 0, 140, 140), "back");
    back->transform().SetLocalScale({0, 0, 0});
    kit::OnClick(back, make, &FemaleMakeObj::NextObj2_Click);
    make->NextObj1 = &more->gameObject();
    make->NextObj2 = &back->gameObject();

    // The interstitial placement of page two comes with the ad placements.
    GameObject* ads = GameObject::Create("AdsPreStatic");
    ads->SetActive(false);
    make->AdsPreStatic = ads;

    present::Button* next = kit::BuildActivityExits(canvas, {.next = kit::Anchored({1, 0}, -250, 125, 390, 130),
                                                             .panelTitle = "Gorgeous!",
                                                             .panelBody = "What a beautiful makeover!"})
                                .next;
    next->transform().SetLocalScale({0, 0, 0});
    make->NextBtn = &next->gameObject();
}

}  // namespace

void BuildMakeUpScene(engine::Scene&) { Build(); }

}  // namespace scenes
