// "LoadingScene" (the game's loading screen between menu, selection and hubs) and
// "LoadingDemo" (the loading screen's normal mode: a bar, a percentage and a tap
// prompt before the main menu).
#include "core/scene_names.h"
#include "core/gif_loading.h"
#include "core/loading_handeler.h"
#include "platform/engine/tween.h"
#include "scenes/flow_builders.h"
#include "scenes/kit/ui_kit.h"

using namespace game;

namespace scenes::flow {
namespace {

using engine::GameObject;

// A gold star turning under "Loading...".
GameObject* LoadingIndicator(GameObject* parent, float y) {
    // The star covers x -216 to -124 (centre -170, width 92) and the left-aligned label starts at
    // -120, so they read as one line; moving or resizing one means shifting the other.
    auto* group = kit::Group("LoadinObj", parent, kit::At(0, y, 520, 110));
    auto* star = kit::Picture("Spinner", &group->gameObject(), "ui/icons/rate.svg", kit::At(-170, 0, 92, 92));
    star->color = engine::Color::Hex(kit::colors::kGold);
    // Linear easing with incremental loops makes each 1.4 s turn carry on from the last at the
    // same speed; another ease would make the star hesitate once per turn.
    engine::Tween::LocalRotate(&star->gameObject(), -360.f, 1.4f)
        .Ease(engine::Ease::Linear)
        .Loops(-1, engine::LoopType::Incremental);
    kit::Label("Text", &group->gameObject(), "Loading...", kit::At(50, 0, 340, 100),
               {.size = 52, .bold = true, .color = kit::colors::kSecondary,
                .alignment = present::TextAnchor::MiddleLeft});
    return &group->gameObject();
}

// The pointing hand and "Tap to continue", breathing; hidden until the screen may go on.
GameObject* TapPrompt(std::string name, GameObject* parent, float y) {
    // The hand ends at x -231 (-290 + 59) and the text box begins at -230 (50 - 280), so a wider
    // hand would run into the words.
    auto* group = kit::Group(std::move(name), parent, kit::At(0, y, 720, 150));
    kit::Picture("Hand", &group->gameObject(), "ui/tap_hand.svg", kit::At(-290, 0, 118, 144));
    kit::Label("Text", &group->gameObject(), "Tap to continue", kit::At(50, 0, 560, 110),
               {.size = 56, .bold = true, .color = kit::colors::kPrimary,
                .alignment = present::TextAnchor::MiddleLeft});
    // The tween is on the group, so hand and text swell together: 0.6 s up to 1.06 and 0.6 s back,
    // a 1.2 s breath.
    engine::Tween::Scale(&group->gameObject(), 1.06f, 0.6f).Loops(-1, engine::LoopType::Yoyo).Ease(engine::Ease::InOutSine);
    group->gameObject().SetActive(false);
    return &group->gameObject();
}

// A full-screen tap area over everything (transparent).
present::Button* TapArea(std::string name, GameObject* parent) {
    auto* area = kit::FullScreen(std::move(name), parent);
    area->gameObject().AddComponent<present::Image>()->color = engine::Color::clear();
    return area->gameObject().AddComponent<present::Button>();
}

}  // namespace

// The canvas is filled back to front: promotion panel, indicator and prompt, then the tap area,
// which has to come last to lie over the rest.
void BuildLoadingScene(engine::Scene&) {
    kit::Frame f = kit::BuildFrame(kit::Theme::Warm);

    // The promotion panel fills the screen; until the promotions arrive it announces them.
    auto* promo = kit::FullScreen("PromoPanel", f.canvas);
    kit::Title("PromoTitle", &promo->gameObject(), "More fun games soon!");
    kit::Popup card = kit::Card("PromoCard", &promo->gameObject(), kit::At(0, 0, 900, 560), "");
    // In card coordinates the picture reaches down to y -160 (50 - 210) and the caption's top is
    // at -172, which leaves 12 units between them.
    kit::Picture("Picture", card.root, "ui/loading.svg", kit::At(0, 50, 600, 420));
    kit::Label("Caption", card.root, "New makeover games are on the way!", kit::At(0, -212, 840, 80),
               {.size = 36, .bold = true, .color = kit::colors::kText});
    promo->gameObject().AddComponent<LoadingHandeler>()->IsForCrossPromotion = true;

    // Indicator and prompt share one centre, so the prompt can take the indicator's place without
    // the layout moving. The taller prompt tops out at -310, 30 units below the card's edge at
    // -280.
    GameObject* indicator = LoadingIndicator(f.canvas, -385);
    GameObject* prompt = TapPrompt("TApToText", f.canvas, -385);

    present::Button* tap = TapArea("PAnel", f.canvas);
    // Taps do nothing at first; GifLoading receives this object as PAnel below.
    tap->interactable = false;

    auto* gif = GameObject::Create("GifLoading")->AddComponent<GifLoading>();
    gif->LoadinObj = indicator;
    gif->TApToText = prompt;
    gif->PAnel = &tap->gameObject();
    kit::OnClick(tap, gif, &GifLoading::Click);
}

void BuildLoadingDemo(engine::Scene&) {
    kit::Frame f = kit::BuildFrame(kit::Theme::Warm);
    kit::Title("DemoTitle", f.canvas, "Opening the salon");
    kit::Picture("Picture", f.canvas, "ui/loading.svg", kit::At(0, 70, 620, 434));

    // The bar ends at x 440 (-40 + 480) and the percentage starts at 470, so the two must be moved
    // together.
    kit::ProgressBar bar = kit::Progress("Slider", f.canvas, kit::At(-40, -245, 960, 102));
    auto* percent = kit::Label("SliderText", f.canvas, "0%", kit::At(580, -245, 220, 90),
                               {.size = 52, .bold = true, .color = kit::colors::kPrimary,
                                .alignment = present::TextAnchor::MiddleLeft});
    GameObject* indicator = LoadingIndicator(f.canvas, -390);
    GameObject* prompt = TapPrompt("TapPrompt", f.canvas, -390);

    present::Button* tap = TapArea("LoadNextScene", f.canvas);
    // The loader sits on the tap area's own object, so destroying that object ends the loading
    // logic too.
    auto* loader = tap->gameObject().AddComponent<LoadingHandeler>();
    loader->sceneUnloking = SceneUnlocking::FromSceneString;
    loader->sceneName = SceneName::MainMenu;
    // This is the filled track, not the bar's frame, so progress changes the fill while the frame
    // keeps its size.
    loader->slider = bar.fill;
    loader->sliderText = percent;
    loader->loadingIndicator = indicator;
    loader->tapPrompt = prompt;
    kit::OnClick(tap, loader, &LoadingHandeler::LoadNextScene);
}

}  // namespace scenes::flow
