// "1.CharacterSelection": three girls and three boys on pedestals (buttons Female0..2
// and Male0..2, each with a name plate), the name button, Home, and the name entry
// popup with its text field.
#include <fmt/format.h>

#include "core/scene_names.h"
#include "core/char_selection_obj.h"
#include "core/next_btn_obj.h"
#include "scenes/flow_builders.h"
#include "scenes/kit/character_manifest.h"
#include "scenes/kit/ui_kit.h"

using namespace game;

namespace scenes::flow {
namespace {

using engine::GameObject;
using engine::Vector2;

// World units, like the X tables below: the feet stand at -2.05 and a figure 3.5 tall reaches
// 1.45. CharacterButton builds its tap area from the same two numbers, so figure and button move
// together.
constexpr float kFeetY = -2.05f;
constexpr float kHeight = 3.5f;
constexpr float kGirlX[] = {-5.1f, -3.3f, -1.5f};
constexpr float kBoyX[] = {1.5f, 3.3f, 5.1f};

// A tap area over one figure and its pedestal, with the name plate below.
present::Button* CharacterButton(std::string name, GameObject* canvas, float worldX, const std::string& shown) {
    float cx = worldX * kit::kUnitsPerWorld;
    float bottom = (kFeetY - 0.75f) * kit::kUnitsPerWorld;
    float top = (kFeetY + kHeight) * kit::kUnitsPerWorld;
    // The box runs from below the pedestal to the top of the figure, -420 to 217.5 in canvas
    // units. Adding 80 to the height and moving the centre down 40 puts all the extra room at the
    // bottom, down to -500, where the name plate sits.
    auto* area = kit::Group(std::move(name), canvas, kit::At(cx, (top + bottom) / 2 - 40, 250, top - bottom + 80));
    // A fully transparent image gives the button a surface to hit while the figure behind stays
    // visible.
    area->gameObject().AddComponent<present::Image>()->color = engine::Color::clear();
    auto* button = area->gameObject().AddComponent<present::Button>();
    auto* plate = kit::Group("Plate", &area->gameObject(), kit::Anchored({0.5f, 0}, 0, 40, 230, 76));
    // The radius is half the height of 76, which makes the ends of the plate round.
    kit::RoundedFill("Bg", &plate->gameObject(), {.size = {230, 76}, .radius = 38, .fill = kit::colors::kPrimary});
    kit::Label("PlateText", &plate->gameObject(), shown, kit::At(0, 2, 220, 70),
               {.size = 40, .bold = true, .color = "#FFFFFF", .shadow = true});
    return button;
}

}  // namespace

// Builds the figures in the world and their tap areas on the canvas, then the corner buttons and
// the name popup. Character picks and the name buttons all go to one CharSelectionObj, while Home
// has its own NextBtnObj.
void BuildCharacterSelection(engine::Scene&) {
    kit::Frame f = kit::BuildFrame(kit::Theme::Warm);
    kit::BackgroundMusic(f);
    GameObject* root = f.canvas;
    const CharacterManifest& manifest = CharacterManifest::Load();

    // Each group heading is centred over its middle figure, at -495 and 495 canvas units.
    kit::Title("SelectTitle", root, "Choose your star!");
    kit::Label("Girls", root, "Girls", kit::At(kGirlX[1] * kit::kUnitsPerWorld, 290, 400, 80),
               {.size = 52, .bold = true, .color = kit::colors::kPrimary});
    kit::Label("Boys", root, "Boys", kit::At(kBoyX[1] * kit::kUnitsPerWorld, 290, 400, 80),
               {.size = 52, .bold = true, .color = kit::colors::kSecondary});

    // Created before the loop because each character button binds its click to it; its popup
    // fields are filled in at the end, once those objects exist.
    auto* selection = GameObject::Create("CharSelection")->AddComponent<CharSelectionObj>();

    for (int i = 0; i < 3; ++i) {
        for (bool male : {false, true}) {
            const char* gender = male ? "boy" : "girl";
            float x = male ? kBoyX[i] : kGirlX[i];
            kit::Pedestal({x, kFeetY}, 1.75f, 10 + i);
            // Each figure gets 40 sorting orders of its own, girls from 100, 140 and 180, boys
            // from 220, 260 and 300, so the layered parts of one figure do not mix with those of
            // the next.
            kit::Character(gender, i, {x, kFeetY}, kHeight, 100 + (male ? 3 + i : i) * 40);
            const ManifestCharacter* who = manifest.FindCharacter(gender, i);
            // A character the manifest lacks still gets a working button, with "girl" or "boy" on
            // its plate.
            auto* button = CharacterButton(fmt::format("{}{}", male ? "Male" : "Female", i), root, x,
                                           who ? who->name : std::string(gender));
            // The index is captured by value, since the loop variable is gone by the time of a
            // click.
            if (male) kit::OnClick(button, selection, [i](CharSelectionObj* s) { s->MaleClick(i); });
            else kit::OnClick(button, selection, [i](CharSelectionObj* s) { s->FemaleClick(i); });
        }
    }

    auto* home = kit::RoundButton("HomeBtn", root, kit::Anchored({0, 1}, 110, -96, 136, 136), "home", false);
    auto* homeNav = home->gameObject().AddComponent<NextBtnObj>();
    homeNav->SceneName = SceneName::MainMenu;
    kit::OnClick(home, homeNav, &NextBtnObj::HomeBtn);
    kit::AnswersBack(home, BackKey::Role::GoesHome);
    auto* nameBtn =
        kit::SecondaryButton("NameBtn", root, kit::Anchored({1, 1}, -190, -96, 300, 100), "Name", "settings");
    kit::OnClick(nameBtn, selection, &CharSelectionObj::NameBtnCLick);

    // The name entry: one object is both the entry screen and the popup, so the name
    // button can open it again after a confirm or a cancel.
    kit::Popup entry = kit::CardPopup("NameCanvas", root, {1000, 620}, "What's your name?");
    auto* box = kit::Group("Name", &entry.card->gameObject(), kit::At(0, 20, 760, 124));
    kit::RoundedFill("Bg", &box->gameObject(),
                     {.size = {760, 124}, .radius = 30, .fill = "#F7F2FF", .outline = kit::colors::kSecondary,
                      .outlineWidth = 5, .shadow = false});
    auto* field = box->gameObject().AddComponent<present::InputField>();
    field->characterLimit = 12;
    // The typed text and the placeholder share one box and alignment, so a name starts where the
    // hint stood.
    field->textComponent = kit::Label("Text", &box->gameObject(), "", kit::At(0, 0, 680, 100),
                                      {.size = 54, .bold = true, .color = kit::colors::kText,
                                       .alignment = present::TextAnchor::MiddleLeft});
    field->placeholder = kit::Label("Placeholder", &box->gameObject(), "Type a name", kit::At(0, 0, 680, 100),
                                    {.size = 50, .color = "#A99BB8", .alignment = present::TextAnchor::MiddleLeft});
    // Done and Cancel sit 210 either side of the centre; at 390 wide that leaves a gap of 30
    // between them.
    auto* tick = kit::PrimaryButton("Tick", &entry.card->gameObject(), kit::Anchored({0.5f, 0}, 210, 120, 390, 130),
                                    "Done", "confirm");
    auto* cross = kit::SecondaryButton("Cross", &entry.card->gameObject(),
                                       kit::Anchored({0.5f, 0}, -210, 120, 390, 130), "Cancel", "cancel");
    entry.root->SetActive(false);

    selection->Name = field;
    selection->NamePop = entry.root;
    selection->NameCanvas = entry.root;
    kit::OnClick(tick, selection, &CharSelectionObj::TickCLick);
    kit::OnClick(cross, selection, &CharSelectionObj::CrossCLick);
    // Cancel takes the back key in the popup role, apart from Home's role of leaving the scene.
    kit::AnswersBack(cross, BackKey::Role::ClosesPopup);
}

}  // namespace scenes::flow
