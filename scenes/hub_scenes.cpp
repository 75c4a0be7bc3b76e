// "2.FemaleSelection" and "2.MaleSelection": the chosen character on one side and the
// scrolling strip of activity cards (lock badge as each card's last child), Home, the
// rate-us panel, a tips popup and the loading cover shown while an activity loads.
//
// The strip: a 1400-wide viewport and a Container 1280 wider, centred, so its
// anchored x runs from +640 (left end: the spa first) to -640 (right end: the stage).
// The hubs' level positions fall inside that range and the cards are placed so each
// position shows the activity to play next in full.
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "core/char_selection_obj.h"
#include "core/female_selec.h"
#include "core/male_selec.h"
#include "core/next_btn_obj.h"
#include "platform/present/ui/scroll_rect.h"
#include "platform/present/ui/toast.h"
#include "scenes/flow_builders.h"
#include "scenes/kit/look_items.h"
#include "scenes/kit/ui_kit.h"

using namespace game;

namespace scenes::flow {
namespace {

using engine::GameObject;
using engine::Ref;

constexpr float kViewportX = 230, kViewportY = -40;
constexpr float kViewportW = 1400, kViewportH = 640;
constexpr float kContainerW = kViewportW + 1280;
constexpr float kCardW = 480, kCardH = 594, kPitch = 520;

struct Activity {
    const char* object;  // the card's name, after its handler
    const char* art;     // ui/cards/card_<art>.svg
};

struct HubDef {
    const char* gender;
    kit::Theme theme;
    std::vector<Activity> activities;
    float firstCardLeft;  // the spa card's left edge from the Container's left edge
    float startX;         // the Container's x as the scene starts (the level-0 view)
};

// The cover shown while an activity scene loads.
GameObject* LoadingCover(GameObject* canvas, kit::Theme theme) {
    auto* cover = kit::FullScreen("LoadingPanel", canvas);
    auto* bg = cover->gameObject().AddComponent<present::Image>();
    bg->color = engine::Color::Hex(theme == kit::Theme::Warm ? "#FFD3E4" : "#CFE0FF");
    kit::Picture("Picture", &cover->gameObject(), "ui/loading.svg", kit::At(0, 60, 640, 448));
    kit::Label("Text", &cover->gameObject(), "Loading...", kit::At(0, -260, 600, 110),
               {.size = 64, .bold = true, .color = kit::colors::kSecondary});
    cover->gameObject().SetActive(false);
    return &cover->gameObject();
}

// A small card at the bottom that asks for a rating without blocking the strip.
GameObject* RateUsPanel(GameObject* canvas) {
    kit::Popup card = kit::Card("RateUsPanel", canvas, kit::At(kViewportX, -452, 1040, 150), "", "RateUsClose");
    // Its close button keeps the full size (a child's finger needs 96 units, 64 px at
    // 720p) and sits inside the low card, clear of the activity cards above it.
    card.close->GetComponent<present::RectTransform>()->Set(kit::Anchored({1, 0.5f}, -84, 0, 112, 112));
    kit::Label("Text", card.root, "Enjoying Makeover Star?", kit::At(-200, 0, 580, 100),
               {.size = 38, .bold = true, .color = kit::colors::kText, .alignment = present::TextAnchor::MiddleLeft});
    kit::Stars("Stars", card.root, kit::At(215, 0, 300, 70), 5, 5);
    Ref<GameObject> root = card.root;
    kit::OnClick(card.close, [root] {
        if (auto* r = root.Get()) r->SetActive(false);
    });
    card.root->SetActive(false);
    return card.root;
}

GameObject* TipsPopup(GameObject* canvas) {
    kit::Popup tips = kit::CardPopup("ExtraPopPanel", canvas, {960, 540}, "How to unlock", "ExtraClose");
    kit::Label("Body", &tips.card->gameObject(),
               "Finish an activity to open the next one. The glowing card is your next adventure!",
               kit::At(0, -20, 780, 240), {.size = kit::kBodySize});
    Ref<GameObject> root = tips.root;
    kit::OnClick(tips.close, [root] {
        if (auto* r = root.Get()) r->SetActive(false);
    });
    tips.root->SetActive(false);
    return tips.root;
}

std::string Greeting() {
    std::string name = CharSelectionObj::record.SelectedName.value_or("");
    size_t first = name.find_first_not_of(' '), last = name.find_last_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    return name.empty() ? std::string("Let's play!") : fmt::format("Let's play, {}!", name);
}

// Builds the hub's scene objects into `hub` and returns the cards, in activity order.
std::vector<present::Button*> BuildHub(const HubDef& def, HubSelec* hub) {
    kit::Frame f = kit::BuildFrame(def.theme);
    kit::BackgroundMusic(f);
    GameObject* root = f.canvas;

    int chosen = std::clamp(CharSelectionObj::record.SelectedChar, 0, 2);
    kit::Pedestal({-4.85f, -2.8f}, 2.5f, 10);
    kit::AddLookController(kit::Character(def.gender, chosen, {-4.85f, -2.8f}, 5.0f, 20), def.gender, chosen, 5.0f);

    kit::Title("HubTitle", root, Greeting(), kit::Anchored({0.5f, 1}, kViewportX, -96, 900, 130));

    // The strip.
    auto* viewport = kit::Group("Strip", root, kit::At(kViewportX, kViewportY, kViewportW, kViewportH));
    // A viewport needs a graphic to catch drags that start between the cards.
    viewport->gameObject().AddComponent<present::Image>()->color = engine::Color::clear();
    auto* container = kit::Group("Container", &viewport->gameObject(), kit::At(def.startX, 0, kContainerW, kCardH));
    auto* scroll = viewport->gameObject().AddComponent<present::ScrollRect>();
    scroll->content = container;
    scroll->vertical = false;

    std::vector<present::Button*> cards;
    for (size_t i = 0; i < def.activities.size(); ++i) {
        float left = def.firstCardLeft + kPitch * float(i);
        float x = left + kCardW / 2 - kContainerW / 2;
        cards.push_back(kit::ActivityCard(def.activities[i].object, &container->gameObject(),
                                          kit::At(x, 0, kCardW, kCardH), def.activities[i].art));
    }

    auto* home = kit::RoundButton("HomeBtn", root, kit::Anchored({0, 1}, 110, -96, 136, 136), "home", false);
    auto* homeNav = home->gameObject().AddComponent<NextBtnObj>();
    homeNav->SceneName = SceneName::MainMenu;
    kit::OnClick(home, homeNav, &NextBtnObj::HomeBtn);
    kit::AnswersBack(home, BackKey::Role::GoesHome);
    auto* extra = kit::RoundButton("Extra", root, kit::Anchored({1, 1}, -110, -96, 136, 136), "lock", false);

    hub->Container = container;
    for (auto* card : cards) hub->AllBtns.push_back(card);
    hub->RateUsPanel = RateUsPanel(root);
    hub->ExtraPopPanel = TipsPopup(root);
    hub->LoadingPanel = LoadingCover(root, def.theme);
    kit::OnClick(extra, hub, &HubSelec::ExtraClick);
    // A locked card says why it does not open, once the cards show the real locks.
    for (auto* card : cards) {
        engine::Transform& t = card->transform();
        auto* lock = t.GetChild(t.childCount() - 1)->gameObject().AddComponent<present::Button>();
        lock->pressedScale = 1;
        kit::OnClick(lock, hub, [](HubSelec* h) {
            if (h->laidOut()) present::Toast::Show("Finish the activities before this one to open it!");
        });
    }
    return cards;
}

}  // namespace

void BuildFemaleHub(engine::Scene&) {
    auto* hub = GameObject::Create("FemaleSelection")->AddComponent<FemaleSelec>();
    HubDef def{.gender = "girl",
               .theme = kit::Theme::Warm,
               .activities = {{"SPA", "spa"}, {"MakeUp", "makeup"}, {"DressUp", "dressup"}, {"StageDecor", "stage"}},
               .firstCardLeft = 390,
               .startX = FemaleSelec::kSlide[0]};
    auto cards = BuildHub(def, hub);
    kit::OnClick(cards[0], hub, &FemaleSelec::SPA_Click);
    kit::OnClick(cards[1], hub, &FemaleSelec::MakeUp_Click);
    kit::OnClick(cards[2], hub, &FemaleSelec::DressUp_Click);
    kit::OnClick(cards[3], hub, &FemaleSelec::StageDecor_Click);
}

void BuildMaleHub(engine::Scene&) {
    auto* hub = GameObject::Create("MaleSelection")->AddComponent<MaleSelec>();
    HubDef def{.gender = "boy",
               .theme = kit::Theme::Cool,
               .activities = {{"SPA", "spa"}, {"DressUp", "dressup"}, {"StageDecor", "stage"}},
               .firstCardLeft = 720,
               .startX = MaleSelec::kSlide[0]};
    auto cards = BuildHub(def, hub);
    kit::OnClick(cards[0], hub, &MaleSelec::SPA_Click);
    kit::OnClick(cards[1], hub, &MaleSelec::DressUp_Click);
    kit::OnClick(cards[2], hub, &MaleSelec::StageDecor_Click);
}

}  // namespace scenes::flow
