// The final scene ("7.FinalScene"): the stage's backdrop, the podium in the middle
// (second place left, first in the middle, third right), a trophy on the front of each
// step, the player's figure and the two opponents, who take their places at start
// (FinalObj); the final panel after 5 s with Home and "Play again" (the hub). Home
// stays at the top left all along.
#include <fmt/format.h>

#include "core/char_selection_obj.h"
#include "core/next_btn_obj.h"
#include "core/scene_names.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"
#include "scenes/kit/activity_exits.h"
#include "scenes/kit/character_manifest.h"
#include "scenes/kit/stage_figure.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/stage_scenes.h"
#include "stage/final_obj.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using present::SpriteRenderer;
using present::TextureCache;

constexpr float kPodiumWidth = 9, kPodiumHeight = kPodiumWidth * 520 / 1500;
constexpr Vector2 kPodium{0, -2.1f};
constexpr float kFigureHeight = 3.5f;
constexpr int kPodiumOrder = 5, kTrophyOrder = 6;
// Figures side by side need 31 orders each (a girl's parts).
constexpr int kOrders[] = {20, 60, 100, 140};

// Step tops in the podium art (x centre, y top), 1500 x 520.
struct Step {
    float x, top;
};
constexpr Step kSteps[] = {{750, 60}, {290, 200}, {1210, 280}};  // first, second, third

Vector2 StepTop(const Step& s) {
    return {kPodium.x + (s.x / 1500 - 0.5f) * kPodiumWidth,
            kPodium.y + kPodiumHeight / 2 - (s.top + 20) / 520 * kPodiumHeight};
}

// Shows the opponents one frame after the scene starts, once the player's look has
// found its parts (the look controllers look parts up among active objects, and
// Tessa's parts have the girl's names).
class ShowLater : public engine::Component {
public:
    std::vector<engine::Ref<GameObject>> objects;
    void Start() override { StartCoroutine(Show()); }

private:
    engine::Task Show() {
        co_await engine::NextFrame();
        for (auto& o : objects)
            if (auto* g = o.Get()) g->SetActive(true);
    }
};

}  // namespace

void BuildFinalScene(engine::Scene&) {
    kit::Frame f = kit::BuildFrame(kit::Theme::Cool, "stage/backdrop.svg");
    GameObject* controller = GameObject::Create("FinalScene");
    auto* final = controller->AddComponent<game::FinalObj>();

    GameObject* podium = GameObject::Create("Podium");
    podium->transform().SetPosition({kPodium.x, kPodium.y, 0});
    podium->AddComponent<SpriteRenderer>(present::SpriteDef{
        .sprite = TextureCache::Load("stage/podium.svg", {}, 0.9f), .order = kPodiumOrder, .size = Vector2{kPodiumWidth, kPodiumHeight}});

    const char* places[] = {"Pos1", "Pos2", "Pos3"};
    engine::Ref<GameObject>* pos[] = {&final->Pos1, &final->Pos2, &final->Pos3};
    const present::Palette trophyColours[] = {
        {}, {{"#FFC93C", "#C9D1DC"}, {"#D99A00", "#A9B3C2"}}, {{"#FFC93C", "#D08A4E"}, {"#D99A00", "#A9683A"}}};
    const char* trophyNames[] = {"GoldTrophy", "SilverTrophy", "BronzeTrophy"};
    for (int k = 0; k < 3; ++k) {
        const Vector2 top = StepTop(kSteps[k]);
        GameObject* place = GameObject::Create(places[k]);
        place->transform().SetPosition({top.x, top.y, 0});
        *pos[k] = place;
        GameObject* trophy = GameObject::Create(trophyNames[k]);
        trophy->transform().SetPosition({top.x + 1.1f, top.y - 0.95f, 0});
        trophy->AddComponent<SpriteRenderer>(present::SpriteDef{
            .sprite = TextureCache::Load("stage/trophy.svg", trophyColours[k], 0.5f), .order = kTrophyOrder, .size = Vector2{0.9f, 0.96f}});
        final->Trophies[size_t(k)] = trophy;
    }

    // The figures wait in front of the podium until they are placed.
    const Vector2 front{0, -3.4f};
    GameObject* tessa = kit::OpponentFigure({.name = "CmpChar1", .feet = {-3.5f, -3.4f}, .height = kFigureHeight, .sortingOrder = kOrders[1]},
                                            kit::Opponent::TessaQuin);
    GameObject* rollo = kit::OpponentFigure({.name = "CmpChar2", .feet = {3.5f, -3.4f}, .height = kFigureHeight, .sortingOrder = kOrders[2]},
                                            kit::Opponent::Rollo);
    final->CmpChar1 = tessa;
    final->CmpChar2 = rollo;
    controller->AddComponent<ShowLater>()->objects = {tessa, rollo};
    for (bool male : {false, true}) {
        GameObject* parent = GameObject::Create(male ? "MaleParent" : "FemaleParent");
        const int count = CharacterManifest::Load().CharacterCount(male ? "boy" : "girl");
        for (int i = 0; i < count; ++i) {
            GameObject* slot = kit::PlayerFigure({.name = fmt::format("{}{}", male ? "Boy" : "Girl", i), .feet = front,
                                                  .height = kFigureHeight, .sortingOrder = kOrders[0], .parent = &parent->transform()},
                                                 male, i);
            (male ? final->M_Allchar : final->F_Allchar).emplace_back(slot);
        }
        parent->SetActive(false);
        (male ? final->MaleParent : final->FemaleParent) = parent;
    }

    kit::Title("FinalTitle", f.canvas, "The Big Final");
    kit::BuildActivityExits(f.canvas, {.withNext = false});

    // The closing panel: a cheer and the two ways on.
    kit::Popup panel = kit::CardPopup("FinalPanel", f.canvas, {1000, 560}, "What a show!");
    GameObject* card = &panel.card->gameObject();
    kit::Label("Body", card, "Your star danced on the big stage!", kit::At(0, 60, 860, 90),
               {.size = 40, .bold = true, .color = kit::colors::kSecondary});
    present::Button* again = kit::PrimaryButton("PlayAgain", card, kit::At(210, -130, 440, 130), "Play again", "play");
    auto* againNav = again->gameObject().AddComponent<game::NextBtnObj>();
    againNav->SceneName = game::CharSelectionObj::record.Male_Bool ? game::SceneName::MaleHub : game::SceneName::FemaleHub;
    kit::OnClick(again, againNav, &game::NextBtnObj::HomeBtn);
    present::Button* home = kit::SecondaryButton("FinalHome", card, kit::At(-240, -130, 330, 130), "Home", "home");
    auto* homeNav = home->gameObject().AddComponent<game::NextBtnObj>();
    homeNav->SceneName = game::SceneName::MainMenu;
    kit::OnClick(home, homeNav, &game::NextBtnObj::HomeBtn);
    panel.root->SetActive(false);
    final->FinalPanel = panel.root;
}

}  // namespace scenes
