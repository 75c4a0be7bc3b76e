// The stage ("6.StageDecor"), shared by the girl and the boy.
//
// World (12.8 units across; 7.2 high at 16:9, 9.6 at 4:3): the backdrop with its
// curtains, the top lights along the top edge of the view, the floor under the
// dancer, the dancer (4.6 units, feet at 0, -1.9), the spotlight over the dancer, the
// audience along the bottom edge in front of everything.
//
// Canvas (1920 reference units across): Home and the achievement button at the top
// left, the name board at the top centre, the decoration menu strip at the bottom left
// with the open grid above it (later the moves grid in that place), the three
// thought bubbles right of the dancer's head, the message band across the middle, and
// one action at a time at the bottom right (Next, Reset and Go, Skip, Results). The
// award panel is a popup over everything.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/scene_names.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/tween.h"
#include "platform/present/camera.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/toast.h"
#include "scenes/flow_builders.h"
#include "scenes/kit/activity_exits.h"
#include "scenes/kit/character_manifest.h"
#include "scenes/kit/stage_figure.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/stage_scenes.h"
#include "stage/award_obj.h"
#include "stage/char_follow.h"
#include "stage/stage_decor_obj.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using present::Button;
using present::Palette;
using present::Sprite;
using present::SpriteRenderer;
using present::TextureCache;
using game::StageDecorObj;

// Opponents and players all stand on this one point, so one can replace another without a jump;
// the spotlight's height is derived from it too.
constexpr Vector2 kFeet{0, -1.9f};
constexpr float kFigureHeight = 4.6f;
constexpr int kFigureOrder = 20;  // a girl takes 31 orders: up to 51
// Floor and top lights stay below 20, behind the dancer; the spotlight and audience stay above 51,
// the last order a girl uses. A figure with more than 40 orders would reach into the spotlight's.
constexpr int kFloorOrder = 2, kTopLightsOrder = 4, kLightOrder = 60, kAudienceOrder = 70;

// Canvas units. Three tiles, two gaps and two pads make a card 3 * 170 + 2 * 18 + 2 * 30 = 606
// wide; kGridTitle is extra height kept free for the title.
constexpr float kTile = 170, kTileGap = 18, kGridPad = 30, kGridTitle = 80;
// The hidden x is that of the strip's left edge. The strip is 574 wide, so its right edge lies at
// -326, fully off the canvas; a strip wider than 900 would peek in.
constexpr float kStripButton = 150, kStripGap = 22, kStripHidden = -900;

// The moves: trigger, seconds (the clip's length), label.
struct Move {
    const char* trigger;
    float seconds;
    const char* label;
};
// The position in this list is the move's number: it selects the icon stage/move_N.svg and is what
// the button passes on when pressed, so reordering rows means renaming the icons.
const Move kMoves[] = {{"Dance1", 4, "Arms Up"}, {"Dance2", 4, "Sway"}, {"Dance3", 4, "Hop"},
                       {"Wave", 2, "Wave"},      {"Clap", 2, "Clap"},   {"Twirl", 2, "Twirl"}};

// Colour pairs of the stage pictures (replacing the art's item colours).
const std::pair<const char*, const char*> kColours[] = {{"#FF5C8A", "#E0466F"}, {"#7C5CFF", "#6344E6"},
                                                        {"#4FC3B0", "#2E9C80"}, {"#FFC93C", "#D99A00"},
                                                        {"#6FA8FF", "#3F7AD6"}, {"#FF8A65", "#E0603E"}};
// One choice for each colour pair above. With a larger number Colours would wrap and choice 6
// would repeat the colours of choice 0.
constexpr int kChoices = 6;
constexpr int kLockedChoice = 5;  // the last of each grid waits behind a video

// Recolours a picture by replacing the two pinks it is drawn in with pair i. Pair 0 is those same
// pinks, so choice 0 keeps the drawn colours.
Palette Colours(int i) {
    const auto& [main, shade] = kColours[i % std::size(kColours)];
    return {{"#FF5C8A", main}, {"#E0466F", shade}};
}

// One row describes a whole category, so a single loop in BuildDecorationMenu can build the strip
// button, the grid and the tiles of each.
struct Decoration {
    const char* grid;     // grid object
    const char* title;
    const char* button;   // handler name: Floor, Audience, TopLights
    const char* icon;     // category icon
    // A member pointer, because each category reports its picks to a different handler of the same
    // stage object.
    void (StageDecorObj::*pick)(int);
    std::string (*art)(int);
    float raster;         // raster scale of the full picture
};

// Six choices share three drawings and differ by colour as well: choice 4 is floor_1 in pair 4,
// while choice 1 is floor_1 in pair 1.
std::string FloorArt(int i) { return fmt::format("stage/floor_{}.svg", i % 3); }
// The number is ignored, here and in TopLightsArt: there is a single drawing and only the palette
// sets the choices apart. The parameter is there to fit Decoration::art.
std::string AudienceArt(int) { return "stage/audience.svg"; }
std::string TopLightsArt(int) { return "stage/toplights.svg"; }

// The row order is a contract: the row number goes to MainGrid_Click, is the grid's place in
// AllGrids, and decides which of the stage's sprite lists gets the pictures.
const Decoration kDecorations[] = {
    {"FloorGrid", "Floor", "Floor", "floor", &StageDecorObj::Floor_Click, FloorArt, 0.8f},
    {"AudienceGrid", "Audience", "Audience", "audience", &StageDecorObj::Audience_Click, AudienceArt, 0.8f},
    {"TopLightsGrid", "Top lights", "TopLights", "lights", &StageDecorObj::TopLights_Click, TopLightsArt, 0.8f},
};

// The index in the result is the choice number, the same number a tile hands to its pick handler.
std::vector<Sprite> Pictures(const Decoration& d) {
    std::vector<Sprite> out;
    for (int i = 0; i < kChoices; ++i) out.push_back(TextureCache::Load(d.art(i), Colours(i), d.raster));
    return out;
}

// Keeps a world sprite on the top or bottom edge of the main camera's view, so the
// top lights and the audience frame every screen shape.
class ViewEdge : public engine::Component {
public:
    bool top = true;
    // Less than half the sprite's height pushes it partly out of view, more leaves a gap at the
    // edge.
    float inset = 0;  // world units from the edge to the sprite's centre
    // Recomputed on each update, so a change of window shape is followed. With the camera at y 0,
    // half height 3.6 and inset 0.95 the top lights sit at 2.65; at half height 4.8 they move to
    // 3.85.
    void Update() override {
        auto* cam = present::Camera::main();
        // Without a main camera the sprite stays where it was last put.
        if (!cam) return;
        const float y = cam->transform().position().y + (top ? 1 : -1) * (cam->orthographicSize - inset);
        const auto p = transform().position();
        transform().SetPosition({p.x, y, p.z});
    }
};

// Binds the move buttons: a pick makes every move button wait a moment (so a double
// tap does not pick twice), then BtnEnable lets them be pressed again or, after the
// third pick, closes the grid.
class MoveButtons : public engine::Component {
public:
    static constexpr float kWait = 0.35f;
    Ref<StageDecorObj> stage;
    // The stage hears of the pick first, then all buttons are switched off, not just the tapped
    // one, so a quick tap on a neighbour is ignored as well. Only BtnEnable, called after kWait,
    // ends the pause.
    void Press(int i) {
        StageDecorObj* s = stage.Get();
        if (!s) return;
        s->AnimBtnsClick(i);
        for (auto& b : s->AllBtns)
            if (auto* button = b.Get()) button->interactable = false;
        // The stage is looked up again inside the callback, since it may have gone during the 0.35
        // s wait; a pointer kept from the press could dangle.
        Invoke([this] {
            if (StageDecorObj* st = stage.Get()) st->BtnEnable();
        }, kWait);
    }
};

// Everything is placed at z 0, so what covers what is decided by the sorting order alone. Position
// and size are in world units, unlike the canvas helpers.
GameObject* WorldSprite(const char* name, const Sprite& sprite, Vector2 at, Vector2 size, int order) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition({at.x, at.y, 0});
    g->AddComponent<SpriteRenderer>(present::SpriteDef{.sprite = sprite, .order = order, .size = size});
    return g;
}

// A white card of tiles, three to a row, at the bottom left above the menu strip.
present::RectTransform* TileCard(const char* name, GameObject* canvas, const char* title, int count) {
    // Rounds up, so a partly filled row still gets its full height: 6 tiles need 2 rows, 7 need 3.
    const int rows = (count + 2) / 3;
    const float w = 3 * kTile + 2 * kTileGap + 2 * kGridPad;
    const float h = float(rows) * kTile + float(rows - 1) * kTileGap + 2 * kGridPad + kGridTitle;
    // The position is the card's centre, hence the halves: the left edge lands at 40 and the
    // bottom at 250, which is 20 above the strip's top at 40 + 190 = 230. A taller card grows
    // upwards.
    kit::Popup card = kit::Card(name, canvas, kit::Anchored({0, 0}, 40 + w / 2, 250 + h / 2, w, h), title, nullptr, 48);
    return card.card;
}

// Gives the tile's centre relative to the card's centre. It repeats TileCard's height formula, so
// both must change together and be given the same count, or the tiles slide off their rows.
present::RectLayout TileAt(int i, int count) {
    const int rows = (count + 2) / 3;
    const float h = float(rows) * kTile + float(rows - 1) * kTileGap + 2 * kGridPad + kGridTitle;
    const int col = i % 3, row = i / 3;
    // For six tiles h is 498, so the first row is at 249 - 80 - 30 - 85 = 54 and the second 188
    // lower at -134; the columns are at -188, 0 and 188.
    return kit::At(float(col - 1) * (kTile + kTileGap), h / 2 - kGridTitle - kGridPad - kTile / 2 - float(row) * (kTile + kTileGap),
                   kTile, kTile);
}

// Builds the tile without a click handler; the caller attaches one to the returned button. The
// child name "Picture" matters, as BuildMovesGrid finds the picture by it.
Button* Tile(std::string name, GameObject* parent, const present::RectLayout& layout, const Sprite& picture) {
    auto* rect = kit::Group(std::move(name), parent, layout);
    auto* bg = kit::RoundedFill("Bg", &rect->gameObject(), {.size = {kTile, kTile}, .radius = 28, .fill = "#F1ECFF", .outline = "#D8CCF0", .shadow = false});
    auto* button = rect->gameObject().AddComponent<Button>();
    button->targetGraphic = bg;
    present::RectTransform* picRect = kit::FullScreen("Picture", &rect->gameObject());
    // The picture stretches with the tile, so this is an offset from the tile's size: 10 units of
    // margin on each side, 150 by 150 for a 170 tile.
    picRect->sizeDelta = {-20, -20};
    auto* pic = picRect->gameObject().AddComponent<present::Image>();
    pic->sprite = picture;
    pic->preserveAspect = true;
    // Taps pass through the picture to the background, which is the button's target graphic.
    pic->raycastTarget = false;
    return button;
}

// Fills the stage's three sprite lists as well as the canvas, so it has to run before BuildWorld,
// which takes its first pictures from them.
void BuildDecorationMenu(GameObject* canvas, StageDecorObj* stage) {
    const float w = 3 * kStripButton + 2 * kStripGap + 2 * 40;
    // Anchor and pivot are both the bottom left corner, so moving the strip into view only needs a
    // change of x, whatever the screen's width.
    auto* strip = kit::Group("MainGrid", canvas,
                             {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchoredPosition = {kStripHidden, 40},
                              .sizeDelta = {w, kStripButton + 40}});
    kit::RoundedFill("StripBack", &strip->gameObject(), {.size = {w, kStripButton + 40}, .radius = 60})->color.a = 0.9f;
    stage->MainGrid = &strip->gameObject();

    for (int g = 0; g < int(std::size(kDecorations)); ++g) {
        const Decoration& d = kDecorations[g];
        const float x = 40 + kStripButton / 2 + float(g) * (kStripButton + kStripGap) - w / 2 + 40;
        Button* category = kit::RoundButton(fmt::format("MainGrid{}", g), &strip->gameObject(),
                                            kit::At(x, 0, kStripButton, kStripButton), d.icon, false);
        // The row number is captured by value, because the click comes long after the loop has
        // ended.
        kit::OnClick(category, stage, [g](StageDecorObj* s) { s->MainGrid_Click(g); });

        present::RectTransform* card = TileCard(d.grid, canvas, d.title, kChoices);
        // Loaded once for each category and used twice: on the tiles here and, at the end of the
        // loop, as the stage's own list.
        const std::vector<Sprite> pictures = Pictures(d);
        for (int i = 0; i < kChoices; ++i) {
            Button* tile = Tile(fmt::format("{}{}", d.button, i), &card->gameObject(), TileAt(i, kChoices), pictures[size_t(i)]);
            auto pick = d.pick;
            // One lambda serves all categories: tile 2 of the third grid calls TopLights_Click(2)
            // through the member pointer.
            kit::OnClick(tile, stage, [pick, i](StageDecorObj* s) { (s->*pick)(i); });
            if (i == kLockedChoice) {
                // The lock gets a button of its own on top of the tile, so a tap on it shows the
                // hint while the tile beneath, being not interactable, picks nothing.
                GameObject* lock = kit::LockBadge(&tile->gameObject(), kit::RoundedRect({.size = {kTile, kTile}, .radius = 28, .shadow = false}).sprite, 84);
                lock->SetName(fmt::format("Lock_Stage{}{}", d.button, i));
                tile->interactable = false;
                kit::OnClick(lock->AddComponent<Button>(), [] { present::Toast::Show("Watch a video to unlock this"); });
                // One lock is added for each category, in row order: floor, audience, top lights.
                stage->On_Video_Lock.emplace_back(lock);
            }
        }
        // Each grid starts closed. Its place in AllGrids equals the number its strip button passes
        // to MainGrid_Click.
        card->gameObject().SetActive(false);
        stage->AllGrids.emplace_back(&card->gameObject());
        // Chosen by row number, not by name: swapping two rows of kDecorations without changing
        // these lines would put one category's pictures into the other's list.
        if (g == 0) stage->Floors_Sp = pictures;
        if (g == 1) stage->Audience_Sp = pictures;
        if (g == 2) stage->TopLights_Sp = pictures;
    }
}

// Builds the moves card in the same place as the decoration grids, so the two are not meant to be
// open together.
void BuildMovesGrid(GameObject* canvas, StageDecorObj* stage) {
    const int count = int(std::size(kMoves));
    present::RectTransform* card = TileCard("GridAnim", canvas, "Pick three moves", count);
    auto* buttons = card->gameObject().AddComponent<MoveButtons>();
    buttons->stage = stage;
    for (int i = 0; i < count; ++i) {
        const Sprite icon = TextureCache::Load(fmt::format("stage/move_{}.svg", i));
        Button* tile = Tile(fmt::format("AnimBtns{}", i), &card->gameObject(), TileAt(i, count), icon);
        // Leaves a 126 by 106 picture. Raised by 12 it reaches down to -41, just clear of the
        // label, whose top edge is at -42.
        if (auto* pic = kit::FindDeep(&tile->gameObject(), "Picture"))
            pic->GetComponent<present::RectTransform>()->sizeDelta = {-44, -64};
        if (auto* pic = kit::FindDeep(&tile->gameObject(), "Picture")) pic->GetComponent<present::RectTransform>()->anchoredPosition = {0, 12};
        kit::Label("Label", &tile->gameObject(), kMoves[i].label, kit::At(0, -62, kTile, 40), {.size = 28, .bold = true});
        // The press goes to MoveButtons, not straight to the stage, because the pause after each
        // pick is kept there.
        kit::OnClick(tile, buttons, [i](MoveButtons* m) { m->Press(i); });
        // These four lists run in parallel: entry i of each belongs to move i, so they must be
        // filled together and in the same order.
        stage->AllBtns.emplace_back(tile);
        stage->AnimNames.emplace_back(kMoves[i].trigger);
        stage->AnimTimes.push_back(kMoves[i].seconds);
        stage->AnimBtns_sp.push_back(icon);
    }
    // Closed in two ways, zero scale and inactive. Whoever opens the card has to undo both, or it
    // stays unseen.
    card->transform().SetLocalScale({0, 0, 0});
    card->gameObject().SetActive(false);
    stage->GridAnim = &card->gameObject();
}

// Creates the canvas pieces of the contest and hands them to the stage through its fields. Some
// are hidden by zero scale and some by being inactive, and each has to be shown in the way that
// matches.
void BuildContestInterface(GameObject* canvas, StageDecorObj* stage) {
    // The name board, collapsed until a dancer's turn.
    auto* board = kit::Picture("Board", canvas, "stage/board.svg", kit::Anchored({0.5f, 1}, 0, -130, 760, 190));
    board->raycastTarget = false;
    stage->NameText = kit::Label("NameText", &board->gameObject(), "", kit::At(0, 4, 640, 110),
                                 {.size = 60, .bold = true, .color = "#FFFFFF", .shadow = true});
    // Zero scale hides the name along with the board, yet leaves both objects active.
    board->transform().SetLocalScale({0, 0, 0});
    stage->Board = &board->gameObject();

    // The thought bubbles right of the dancer's head, each with its marker.
    for (int k = 0; k < 3; ++k) {
        // Centres at 430, 605 and 780, so bubbles of 150 stand 25 apart. The index k is also the
        // bubble's place in Thinks.
        auto* bubble = kit::Picture(fmt::format("Think{}", k), canvas, "stage/bubble.svg", kit::At(430 + 175 * float(k), 190, 150, 150));
        bubble->raycastTarget = false;
        // Larger than the bubble, so it shows 20 units beyond it on each side once switched on.
        auto* marker = kit::Picture("Marker", &bubble->gameObject(), "stage/marker.svg", kit::At(0, 0, 190, 190));
        marker->raycastTarget = false;
        marker->gameObject().SetActive(false);
        stage->Thinks[size_t(k)] = bubble;
    }
    // Little puffs from the head to the first bubble.
    for (int p = 0; p < 2; ++p) {
        // The second puff is further right, higher and bigger, 44 instead of 30, so the pair grows
        // towards the bubbles.
        auto* puff = kit::Picture(fmt::format("Puff{}", p), canvas, "stage/bubble.svg", kit::At(250 + 60 * float(p), 130 + 20 * float(p), 30 + 14 * float(p), 30 + 14 * float(p)));
        puff->raycastTarget = false;
        // Replaces the bubble picture just loaded with a plain outlined disc: a radius of 30 on a
        // 60 square makes a full circle.
        puff->sprite = kit::RoundedRect({.size = {60, 60}, .radius = 30, .fill = "#FFFFFF", .outline = "#3A2A4D", .shadow = false}).sprite;
    }

    // The message band.
    auto* band = kit::Group("FadePanel", canvas, kit::At(0, -40, 1200, 170));
    auto* bandImage = band->gameObject().AddComponent<present::Image>();
    bandImage->sprite = kit::RoundedRect({.size = {1200, 170}, .radius = 60, .fill = "#3A2A4D", .shadow = false}).sprite;
    bandImage->color.a = 1;
    bandImage->raycastTarget = false;
    stage->NoteText = kit::Label("NoteText", &band->gameObject(), "", kit::At(0, 0, 1120, 150),
                                 {.size = 46, .bold = true, .color = "#FFFFFF"});
    // Switched off on the group, so the band and its text appear and vanish as one.
    band->gameObject().SetActive(false);
    stage->FadePanel = &band->gameObject();

    // One action at a time at the bottom right.
    const auto corner = kit::Anchored({1, 0}, -250, 125, 390, 130);
    Button* next = kit::PrimaryButton("NextBtn", canvas, corner, "Next", "next");
    // Hidden by scale, like Results below, whereas Go, Reset and Skip are made inactive.
    next->transform().SetLocalScale({0, 0, 0});
    kit::OnClick(next, stage, &StageDecorObj::NextBtn_Click);
    stage->NextBtn = &next->gameObject();

    Button* go = kit::PrimaryButton("GoBtn", canvas, corner, "Dance!", "dance");
    go->gameObject().SetActive(false);
    kit::OnClick(go, stage, &StageDecorObj::GoBtn_Click);
    stage->GoBtn = &go->gameObject();

    // Sits above the shared corner instead of in it, because Reset and Go are offered together:
    // 165 higher with a height of 130, which leaves a gap of 35.
    Button* reset = kit::SecondaryButton("ResetBtn", canvas, kit::Anchored({1, 0}, -250, 290, 390, 130), "Reset", "reset");
    reset->gameObject().SetActive(false);
    kit::OnClick(reset, stage, &StageDecorObj::ResetBtn_Click);
    stage->ResetBtn = &reset->gameObject();

    Button* skip = kit::SecondaryButton("OppoSkip", canvas, corner, "Skip", "skip");
    skip->gameObject().SetActive(false);
    kit::OnClick(skip, stage, &StageDecorObj::OppoSkip_Click);
    stage->OppoSkip = &skip->gameObject();

    Button* results = kit::PrimaryButton("Next2", canvas, corner, "Results", "rate");
    results->transform().SetLocalScale({0, 0, 0});
    kit::OnClick(results, stage, &StageDecorObj::Next2Click);
    stage->NextBtn2 = &results->gameObject();
}

// Builds the results popup with its own behaviour, AwardObj, which receives the bars and texts to
// fill. The stage itself gets only the panel's root.
void BuildAwardPanel(GameObject* canvas, StageDecorObj* stage) {
    kit::Popup panel = kit::CardPopup("AwardPanel", canvas, {1100, 820}, "Your results");
    panel.root->SetActive(false);  // before its behaviour: the award runs when the panel opens
    GameObject* card = &panel.card->gameObject();
    auto* award = panel.root->AddComponent<game::AwardObj>();
    // Holds pointers to the award's fields, so the loop below can create a bar and a text and
    // store them straight into the right pair.
    struct Row {
        const char* label;
        const char* name;
        Ref<present::Image>* bar;
        Ref<present::Text>* text;
    };
    const Row rows[] = {{"Style", "Style", &award->StyleBar, &award->StyleTxt},
                        {"Ballet", "Ballet", &award->BalletBar, &award->BalletTxt},
                        {"Fitness", "Fitness", &award->FitnessBar, &award->FitTxt}};
    for (int r = 0; r < 3; ++r) {
        // Rows 120 apart: 200, 80 and -40.
        const float y = 200 - 120 * float(r);
        kit::Label(fmt::format("{}Label", rows[r].name), card, rows[r].label, kit::At(-340, y, 260, 60),
                   {.size = 44, .bold = true, .alignment = present::TextAnchor::MiddleLeft});
        kit::ProgressBar bar = kit::Progress(fmt::format("{}Bar", rows[r].name), card, kit::At(60, y, 440, 60));
        // The bars start empty and the texts blank, so no result shows before the award sets one.
        bar.fill->fillAmount = 0;
        *rows[r].bar = bar.fill;
        *rows[r].text = kit::Label(fmt::format("{}Txt", rows[r].name), card, "", kit::At(390, y, 180, 60),
                                   {.size = 44, .bold = true, .color = kit::colors::kSecondary});
    }
    auto* badge = kit::Group("ScoreBadge", card, kit::At(-60, -220, 200, 200));
    // A radius of half the size turns the rounded square into a round badge.
    kit::RoundedFill("Bg", &badge->gameObject(), {.size = {200, 200}, .radius = 100, .fill = kit::colors::kGold, .outline = kit::colors::kGoldOutline, .outlineWidth = 8});
    kit::Label("ScoreLabel", card, "Score", kit::At(-300, -220, 200, 60), {.size = 44, .bold = true, .color = kit::colors::kPrimary});
    award->Score = kit::Label("Score", &badge->gameObject(), "", kit::At(0, 0, 200, 160),
                              {.size = 110, .bold = true, .color = "#FFFFFF", .shadow = true});
    Button* next = kit::PrimaryButton("Next", card, kit::Anchored({1, 0}, -200, 90, 320, 116), "Next", "next");
    next->transform().SetLocalScale({0, 0, 0});
    // Handled by the award, unlike the other action buttons of this scene, which report to the
    // stage.
    kit::OnClick(next, award, &game::AwardObj::NextClick);
    award->NextBtn = &next->gameObject();
    stage->AwardPanel = panel.root;
}

// Needs the sprite lists from BuildDecorationMenu. An empty list gives a blank sprite instead of
// an access past its end; a filled one holds kChoices entries, so the indexes 1 and 3 used here
// exist.
void BuildWorld(StageDecorObj* stage) {
    const Sprite floor = stage->Floors_Sp.empty() ? Sprite{} : stage->Floors_Sp[0];
    const Sprite audience = stage->Audience_Sp.empty() ? Sprite{} : stage->Audience_Sp[1];
    const Sprite lights = stage->TopLights_Sp.empty() ? Sprite{} : stage->TopLights_Sp[3];

    // The height follows from the width by the ratio 440 to 1920, which gives 3.3 units. At 14.4
    // wide the floor runs 0.8 past the 12.8 unit view on both sides.
    stage->Floors = WorldSprite("Floors", floor, {0, -2.55f}, {14.4f, 14.4f * 440 / 1920}, kFloorOrder)
                        ->GetComponent<SpriteRenderer>();
    GameObject* top = WorldSprite("TopLights", lights, {0, 2.9f}, {12.8f, 12.8f * 260 / 1920}, kTopLightsOrder);
    // The height given above lasts only until ViewEdge first updates. Half the sprite's height is
    // about 0.87, so this inset leaves a thin gap of 0.08 below the edge.
    top->AddComponent<ViewEdge>()->inset = 0.95f;
    stage->TopLights = top->GetComponent<SpriteRenderer>();
    GameObject* fans = WorldSprite("Audience", audience, {0, -2.6f}, {12.8f, 1.75f}, kAudienceOrder);
    auto* edge = fans->AddComponent<ViewEdge>();
    edge->top = false;
    // Slightly less than half the height of 1.75, so the audience's lower edge lies just outside
    // the view and no gap shows beneath it.
    edge->inset = 0.85f;
    stage->Audience = fans->GetComponent<SpriteRenderer>();

    // The dancers, all hidden: the first opponent comes with the contest.
    const kit::StageFigureDef at{.feet = kFeet, .height = kFigureHeight, .sortingOrder = kFigureOrder};
    GameObject* tessa = kit::OpponentFigure({.name = "CompChar1", .feet = kFeet, .height = at.height, .sortingOrder = at.sortingOrder},
                                            kit::Opponent::TessaQuin);
    GameObject* rollo = kit::OpponentFigure({.name = "CompChar2", .feet = kFeet, .height = at.height, .sortingOrder = at.sortingOrder},
                                            kit::Opponent::Rollo);
    stage->CompChar1 = tessa;
    stage->CompChar2 = rollo;
    // The animators are taken from the figures once, here, so the stage has them next to the
    // objects they move.
    stage->Comp1CharAnim = tessa->GetComponent<present::Animator>();
    stage->Comp2CharAnim = rollo->GetComponent<present::Animator>();

    for (bool male : {false, true}) {
        GameObject* parent = GameObject::Create(male ? "Male_Obj" : "Female_Obj");
        // The number of figures comes from the manifest, so a character added there gets a slot
        // without a change here.
        const int count = CharacterManifest::Load().CharacterCount(male ? "boy" : "girl");
        for (int i = 0; i < count; ++i) {
            // Slot i is character i and lands at index i of its list; the parent is what groups
            // the figures by girl or boy.
            GameObject* slot = kit::PlayerFigure({.name = fmt::format("{}{}", male ? "Boy" : "Girl", i), .feet = kFeet,
                                                  .height = kFigureHeight, .sortingOrder = kFigureOrder, .parent = &parent->transform()},
                                                 male, i);
            (male ? stage->All_MaleChar : stage->All_FemaleChar).emplace_back(slot);
        }
        // Switching off the parent hides the whole group, whatever the state of the single
        // figures, so a player's dancer needs its parent switched on to be seen.
        parent->SetActive(false);
        (male ? stage->Male_Obj : stage->Female_Obj) = parent;
    }

    // The spotlight of the player's turn.
    std::vector<Sprite> looks;
    // Four of the six colour pairs, so positions in this list are not pair numbers: entry 2 is
    // pair 3.
    for (int c : {0, 1, 3, 4}) looks.push_back(TextureCache::Load("stage/spotlight.svg", Colours(c), 0.6f));
    // Centred 2.8 above the feet, at 0.9. With a height of 7.65 the beam reaches from about -2.9,
    // below the feet, up to 4.7, beyond the top of a 16:9 view.
    GameObject* light = WorldSprite("StageLight", looks[0], {kFeet.x, kFeet.y + 2.8f}, {3.4f, 7.65f}, kLightOrder);
    auto* follow = light->AddComponent<game::CharFollow>();
    follow->Lights = looks;
    follow->XVal = 0;
    follow->YVal = 0.75f;
    // Switched off last, after the follower has its looks and offsets, and kept off until the
    // light is wanted.
    light->SetActive(false);
    stage->StageLight = light;
}

}  // namespace

// The controller comes first because each part stores its objects in it. After that the menu must
// precede the world, which reads the pictures the menu loaded.
void BuildStageScene(engine::Scene&) {
    kit::Frame f = kit::BuildFrame(kit::Theme::Cool, "stage/backdrop.svg");
    GameObject* controller = GameObject::Create("StageDecor");
    auto* stage = controller->AddComponent<StageDecorObj>();

    BuildDecorationMenu(f.canvas, stage);
    BuildWorld(stage);
    BuildMovesGrid(f.canvas, stage);
    BuildContestInterface(f.canvas, stage);
    // Built without its own Next, since BuildContestInterface already provides the one that drives
    // the stage.
    kit::BuildActivityExits(f.canvas, {.withNext = false});
    BuildAwardPanel(f.canvas, stage);
}

// Also registers the final scene, whose builder is defined elsewhere. Nothing is built here: the
// builders are only handed over as callbacks.
void RegisterStageScenes() {
    engine::SceneManager::Register(game::SceneName::StageDecor, flow::kStageDecor, BuildStageScene);
    engine::SceneManager::Register(game::SceneName::FinalScene, flow::kFinalScene, BuildFinalScene);
}

}  // namespace scenes
