// "AppLovinTest": AppLovin's test screen. "RewardedVideoButton" preloads and then shows a
// rewarded video (its label "RewardedVideoButtonTitle" says which), "InterstitialBtn"
// and "BannerBtn" show those, "StatusText" shows every notification, "BackBtn" returns
// to the developer scene.
#include "ads/main_menu.h"
#include "core/scene_names.h"
#include "platform/engine/scene_manager.h"
#include "scenes/dev_scenes.h"
#include "scenes/kit/ui_kit.h"

namespace scenes {
namespace {

using game::MainMenu;
using game::SceneName;

constexpr int kAppLovinTestIndex = 91;

void BuildAppLovinTest(engine::Scene&) {
    kit::Frame f = kit::BuildFrame(kit::Theme::Cool);
    kit::Title("Title", f.canvas, "AppLovin test");
    auto* menu = engine::GameObject::Create("MainMenu_KT")->AddComponent<MainMenu>();

    kit::Popup card = kit::Card("Panel", f.canvas, kit::At(0, -40, 1100, 700), "");
    auto* rewarded = kit::PrimaryButton("RewardedVideoButton", card.root, kit::At(0, 200, 760, 150), "", "video");
    // The label the screen renames between "Preload ..." and "Show ...".
    if (auto* label = rewarded->transform().Find("Label")) label->gameObject().SetName("RewardedVideoButtonTitle");
    kit::OnClick(rewarded, menu, &MainMenu::PreloadOrShowRewardedInterstitial);
    kit::OnClick(kit::SecondaryButton("InterstitialBtn", card.root, kit::At(-200, 20, 360, 130), "Interstitial"), menu,
                 &MainMenu::ShowInterstitial);
    kit::OnClick(kit::SecondaryButton("BannerBtn", card.root, kit::At(200, 20, 360, 130), "Banner"), menu,
                 &MainMenu::ShowBanner);
    kit::Label("StatusText", card.root, "", kit::At(0, -150, 1000, 90), {.size = 40, .bold = true,
                                                                          .color = kit::colors::kSecondary});
    kit::OnClick(kit::RoundButton("BackBtn", f.canvas, kit::Anchored({0, 1}, 110, -110, 140, 140), "home", false),
                 [] { engine::SceneManager::LoadScene(SceneName::DevTest); });
}

}  // namespace

void RegisterAppLovinTestScene() {
    engine::SceneManager::Register(SceneName::AppLovinTest, kAppLovinTestIndex, BuildAppLovinTest);
}

}  // namespace scenes
