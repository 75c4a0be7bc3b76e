// "0.Mainmenu": the logo, the dancing girl on her pedestal, the big Play button, the
// round sound, privacy and rate buttons, and the popups (privacy on a fresh install,
// rate-us on demand) over a dimmed backdrop.
#include "ads/assign_ad_ids.h"
#include "core/main_obj.h"
#include "core/main_panel_enable.h"
#include "platform/present/animator/animator.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/toast.h"
#include "platform/services/device.h"
#include "scenes/flow_builders.h"
#include "scenes/kit/achievement_overlay.h"
#include "scenes/kit/ui_kit.h"

using namespace game;

namespace scenes::flow {
namespace {

using engine::GameObject;
using engine::Ref;

// Hides the backdrop and one popup (the close buttons of the menu's popups).
void ClosePopup(MainObj* menu, GameObject* popup) {
    if (auto* panel = menu->MainPanel.Get()) panel->SetActive(false);
    if (popup) popup->SetActive(false);
}

}  // namespace

void BuildMainMenu(engine::Scene&) {
    const present::RectLayout logoAt = kit::At(420, 250, 860, 396);
    const present::RectLayout playAt = kit::At(420, -110, 540, 180);
    const present::RectLayout soundAt = kit::Anchored({1, 0}, -130, 120, 136, 136);
    const present::RectLayout privacyAt = kit::Anchored({1, 0}, -290, 120, 136, 136);
    const present::RectLayout rateAt = kit::Anchored({1, 0}, -450, 120, 136, 136);
    const present::RectLayout acceptAt = kit::Anchored({0.5f, 0}, 210, 120, 390, 130);
    const present::RectLayout visitAt = kit::Anchored({0.5f, 0}, -210, 120, 390, 130);
    const present::RectLayout rateNowAt = kit::Anchored({0.5f, 0}, 0, 110, 390, 130);
    const present::RectLayout starsAt = kit::At(0, -55, 560, 100);
    const engine::Vector2 dancerFeet{-3.7f, -2.75f};
    constexpr float kDancerHeight = 5.5f;
    // Every piece the menu shows, made side by side on a first start (the backdrop, the
    // logo and the dancer soft for a few frames in a window).
    std::vector<present::ArtRequest> soft = {kit::BackgroundArt(kit::Theme::Warm),
                                             kit::PictureArt("ui/logo.svg", logoAt.sizeDelta)};
    kit::CharacterArt(soft, "girl", 0, kDancerHeight);
    std::vector<present::ArtRequest> first;
    AchievementButtonArt(first);  // built after this scene when the game starts here
    kit::PedestalArt(first);
    kit::PillButtonArt(first, playAt, "play", true);
    kit::RoundButtonArt(first, soundAt, "sound_on", false);
    kit::RoundButtonArt(first, privacyAt, "privacy", false);
    kit::RoundButtonArt(first, rateAt, "rate", false);
    kit::PillButtonArt(first, acceptAt, "confirm", true);
    kit::PillButtonArt(first, visitAt, "privacy", false);
    present::TextureCache::PrefetchSoftFirst(soft, first);
    // Hidden at first: the rate-us card and the sound-off icon.
    std::vector<present::ArtRequest> hidden = {kit::IconArt("sound_off", 82)};
    kit::CardCloseArt(hidden);
    kit::StarsArt(hidden, starsAt, 5);
    kit::PillButtonArt(hidden, rateNowAt, "rate", true);
    present::TextureCache::PrefetchHidden(hidden);
    kit::Frame f = kit::BuildFrame(kit::Theme::Warm);
    kit::BackgroundMusic(f);
    GameObject* root = f.canvas;

    // The dancer stands left of centre; her controls are on the right.
    kit::Pedestal(dancerFeet, 3.0f, 10);
    GameObject* girl = kit::Character("girl", 0, dancerFeet, kDancerHeight, 20);

    kit::Picture("Logo", root, "ui/logo.svg", logoAt);
    auto* play = kit::PrimaryButton("PlayBtn", root, playAt, "Play", "play");
    kit::Pulse(play, 0.04f, 0.7f);

    auto* sound = kit::RoundButton("SoundControl", root, soundAt, "sound_on", false);
    auto* privacy = kit::RoundButton("Privacy", root, privacyAt, "privacy", false);
    auto* rate = kit::RoundButton("RAteBtn", root, rateAt, "rate", false);

    // Popups: the backdrop and the cards are siblings, so each grows on its own.
    auto* panel = kit::Backdrop("MainPanel", root);
    panel->gameObject().AddComponent<MainPanelEnable>();

    kit::Popup privacyCard = kit::Card("PrivacyPolicy", root, kit::At(0, 0, 1040, 620), "Privacy Policy");
    privacyCard.root->AddComponent<MainPanelEnable>();
    kit::Label("Body", privacyCard.root,
               "We keep your play safe and private. Please read how we care for your data, then tap Accept to "
               "start playing.",
               kit::At(0, 40, 860, 220), {.size = kit::kBodySize});
    auto* accept = kit::PrimaryButton("Accept", privacyCard.root, acceptAt, "Accept", "confirm");
    auto* visit = kit::SecondaryButton("VisitSite", privacyCard.root, visitAt, "Read it", "privacy");

    kit::Popup rateCard = kit::Card("RateUSPop", root, kit::At(0, 0, 940, 580), "Enjoying the game?", "RateClose");
    rateCard.root->AddComponent<MainPanelEnable>();
    kit::Label("Body", rateCard.root, "Give Makeover Star five stars and help us make more looks!",
               kit::At(0, 70, 760, 120), {.size = kit::kBodySize});
    kit::Stars("Stars", rateCard.root, starsAt, 5, 5);
    auto* rateNow = kit::PrimaryButton("RateNow", rateCard.root, rateNowAt, "Rate", "rate");
    rateCard.root->SetActive(false);

    GameObject* menuObject = GameObject::Create("MainMenu");
    auto* menu = menuObject->AddComponent<MainObj>();
    menu->Char_Anim = girl->GetComponent<present::Animator>();
    menu->MainPanel = &panel->gameObject();
    menu->PrivacyPolicy = privacyCard.root;
    menu->RateUSPop = rateCard.root;
    menu->SoundBtn = kit::IconOf(sound);
    menu->SOundOn = kit::Icon("sound_on", 82);
    menu->SoundOff = kit::Icon("sound_off", 82);

    kit::OnClick(play, menu, &MainObj::PlayBtn_Click);
    kit::OnClick(sound, menu, &MainObj::SoundControl);
    kit::OnClick(privacy, menu, &MainObj::PrivacyClick);
    kit::OnClick(rate, menu, &MainObj::RAteBtnClick);
    kit::OnClick(accept, menu, &MainObj::Accept_Click);
    kit::OnClick(visit, menu, &MainObj::VisitSite_Click);
    Ref<GameObject> rateRoot = rateCard.root;
    kit::OnClick(rateCard.close, menu, [rateRoot](MainObj* m) { ClosePopup(m, rateRoot.Get()); });
    // Opens the game's store page (the hub's rate link); the tap is thanked.
    kit::OnClick(rateNow, menu, [rateRoot](MainObj* m) {
        ClosePopup(m, rateRoot.Get());
        if (auto* hub = AssignAdIds::instance.Get(); hub && !hub->rates_us.empty())
            services::Device::OpenURL(hub->rates_us);
        present::Toast::Show("Thank you for your stars!");
    });
}

}  // namespace scenes::flow
