/*
 * Fits the camera and two canvases to the screen's aspect ratio by choosing one of nine bands.
 * Start records the scene's own values, applies the first fit and then subscribes to size changes.
 * Refit puts the recorded values back before fitting again, because each band writes only some of
 * them and would otherwise inherit leftovers from the previous one.
 */
#include "core/multi_rez.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/present/camera.h"

namespace game {

float MultiRez::Ratio(engine::Vector2 screen) {
    // 1920 x 1080 gives 1.7778, rounded to 1.78; 1504 x 1000 gives 1.504, rounded to 1.5, which
    // moves it into the band ending at 1.5.
    float r = screen.x / screen.y;
    // rint rounds halves to the even neighbour in the default rounding mode.
    return float(std::rint(double(r) * 100.0) / 100.0);
}

void MultiRez::Start() {
    Initial first;
    if (auto* cam = present::Camera::main()) {
        first.camera = cam;
        first.size = cam->orthographicSize;
        first.position = cam->transform().position();
        first.aspect = cam->forcedAspect;
    }
    if (auto* c = canvasObj1.Get()) first.match1 = c->matchWidthOrHeight;
    if (auto* c = canvasObj2.Get()) first.match2 = c->matchWidthOrHeight;
    if (auto* layer = blackLayer.Get()) first.blackLayerActive = layer->activeSelf();
    // Must be recorded before Apply runs, or Refit would restore fitted values instead of the
    // scene's.
    initial_ = first;
    Apply(Ratio(present::Screen::size()));
    resized_ = present::Screen::Subscribe([this](engine::Vector2 size) { Refit(size); });
}

void MultiRez::Refit(engine::Vector2 screen) {
    // A size change that arrives while the component is disabled is dropped, not kept for later.
    if (!initial_ || !isActiveAndEnabled()) return;
    // Back to the scene's values, then the fit for the new shape.
    if (auto* cam = initial_->camera.Get()) {
        cam->orthographicSize = initial_->size;
        cam->transform().SetPosition(initial_->position);
        cam->forcedAspect = initial_->aspect;
    }
    if (auto* c = canvasObj1.Get()) c->matchWidthOrHeight = initial_->match1;
    if (auto* c = canvasObj2.Get()) c->matchWidthOrHeight = initial_->match2;
    if (auto* layer = blackLayer.Get()) layer->SetActive(initial_->blackLayerActive);
    Apply(Ratio(screen));
}

// The bands are tested in rising order, so each needs only its upper bound. 1.5 and 1.6 belong to
// the band they close, while 1.3, 1.4, 1.7, 1.8 and 1.9 fall into the next one up.
void MultiRez::Apply(float r) {
    auto* cam = present::Camera::main();
    auto setSize = [cam](float size) {
        if (cam) cam->orthographicSize = size;
    };
    auto matchHeight = [this] {
        if (auto* c = canvasObj1.Get()) c->matchWidthOrHeight = 1;
        if (auto* c = canvasObj2.Get()) c->matchWidthOrHeight = 1;
    };

    if (r < 1.3f) {
        setSize(7.2f);
        // No other band moves the camera, so leaving this one relies on Refit to restore the
        // position.
        if (cam) cam->transform().SetPosition({0, 0, -10});
        engine::Log::Line("1");
    } else if (r < 1.4f) {
        setSize(4.8f);
        engine::Log::Line("2");
    } else if (r <= 1.5f) {
        setSize(4.2f);
        engine::Log::Line("3");
    } else if (r <= 1.6f) {
        setSize(4);
        engine::Log::Line("4");
    } else if (r < 1.7f) {
        setSize(3.8f);
        engine::Log::Line("5");
    } else if (r < 1.8f) {
        setSize(3.6f);
        engine::Log::Line("6");
    } else if (r < 1.9f) {
        setSize(3.5f);
        engine::Log::Line("7");
    } else if (notstreach) {
        // This band leaves the camera size as the scene set it.
        if (auto* layer = blackLayer.Get()) layer->SetActive(true);
        matchHeight();
        engine::Log::Line("8");
    } else {
        setSize(3.6f);
        // Pairs the forced 16:9 shape with the size of the 1.7 to 1.8 band, where a real 16:9
        // screen (1.78) lands.
        if (cam) cam->forcedAspect = 16.f / 9.f;
        matchHeight();
        engine::Log::Line("9");
    }
}

}  // namespace game
