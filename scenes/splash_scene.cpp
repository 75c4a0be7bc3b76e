// "splash LandScape": the logo on the warm gradient for 3 s, then the main menu.
#include "core/splash.h"
#include "platform/engine/tween.h"
#include "platform/present/texture_cache.h"
#include "scenes/flow_builders.h"
#include "scenes/kit/achievement_overlay.h"
#include "scenes/kit/services_prefab.h"
#include "scenes/kit/ui_kit.h"

using namespace game;

namespace scenes::flow {

void BuildSplash(engine::Scene&) {
    // The two big pieces of the first frame, made side by side on a first start (soft
    // for a few frames in a window).
    const present::RectLayout logoAt = kit::At(0, 60, 1200, 552);
    const present::ArtRequest first[] = {kit::BackgroundArt(kit::Theme::Warm),
                                         kit::PictureArt("ui/logo.svg", logoAt.sizeDelta)};
    // In the same batch: the overlay's button (what the overlay and the sound service
    // hide at first is made after the first frame).
    std::vector<present::ArtRequest> rest;
    AchievementButtonArt(rest);
    present::TextureCache::PrefetchSoftFirst(first, rest);
    kit::Frame f = kit::BuildFrame(kit::Theme::Warm);

    // The ad and analytics services start with the game and survive every scene load;
    // so does the achievement overlay (button, notices, panel, store).
    BuildServices();
    BuildAchievementOverlay();

    auto* logo = kit::Picture("Logo", f.canvas, "ui/logo.svg", logoAt);
    engine::Tween::Scale(&logo->gameObject(), 1.f, 0.6f).From(0.6f).Ease(engine::Ease::OutBack);
    kit::Label("Tagline", f.canvas, "Get ready to shine!", kit::At(0, -300, 1000, 90),
               {.size = 52, .bold = true, .color = kit::colors::kSecondary});

    engine::GameObject::Create("Splash")->AddComponent<Splash>();
}

}  // namespace scenes::flow
