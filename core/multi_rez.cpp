#include "core/multi_rez.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"

namespace game {

float MultiRez::Ratio(engine::Vector2 screen) {
    float r = screen.x / screen.y;
    // rint rounds halves to the even neighbour in the default rounding mode.
    return float(std::rint(double(r) * 100.0) / 100.0);
}

void MultiRez::Start() {
    engine::Vector2 screen = screenSize ? screenSize() : present::Graphics::outputSize();
    Apply(Ratio(screen));
}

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
        if (auto* layer = blackLayer.Get()) layer->SetActive(true);
        matchHeight();
        engine::Log::Line("8");
    } else {
        setSize(3.6f);
        if (cam) cam->forcedAspect = 16.f / 9.f;
        matchHeight();
        engine::Log::Line("9");
    }
}

}  // namespace game
