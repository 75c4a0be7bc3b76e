// Orthographic camera: viewport with letterboxing, screen/world conversion and the
// list of enabled cameras that main() picks from.
#include "platform/present/camera.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/engine.h"
#include "platform/present/screen.h"

namespace present {

namespace {
// Each world's own cameras (Engine::Local).
struct Cameras {
    std::vector<Camera*> list;
};
std::vector<Camera*>& cameras() { return engine::CurrentLocal<Cameras>().list; }
}  // namespace

// isMain starts out true, so among cameras left at the default the earliest enabled wins. With
// none marked, the first in the list serves.
Camera* Camera::main() {
    const auto& list = cameras();
    for (Camera* c : list)
        if (c->isMain) return c;
    return list.empty() ? nullptr : list.front();
}

const std::vector<Camera*>& Camera::all() { return cameras(); }

void Camera::OnEnable() { cameras().push_back(this); }
void Camera::OnDisable() { std::erase(cameras(), this); }
// Covers a camera destroyed while still listed; erasing one already gone does nothing.
Camera::~Camera() { std::erase(cameras(), this); }

Rect Camera::viewport() const {
    const Vector2 out = Screen::size();
    if (!forcedAspect || *forcedAspect <= 0 || out.x <= 0 || out.y <= 0) return {0, 0, out.x, out.y};
    const float want = *forcedAspect;
    if (out.x / out.y > want) {  // wider than wanted: bars left and right
        // Output 1280 x 720 with aspect 1: the view is 720 wide and starts at x = 280.
        const float w = out.y * want;
        return {(out.x - w) / 2, 0, w, out.y};
    }
    // Output 1280 x 720 with aspect 2: the view is 640 high and starts at y = 40.
    const float h = out.x / want;  // taller: bars above and below
    return {0, (out.y - h) / 2, out.x, h};
}

Rect Camera::WorldRect() {
    if (const Camera* c = main()) return c->viewport();
    const Vector2 out = Screen::size();
    return {0, 0, out.x, out.y};
}

float Camera::aspect() const {
    Rect v = viewport();
    return v.height > 0 ? v.width / v.height : 1.f;
}

float Camera::pixelsPerWorldUnit() const {
    // The view's full height is twice orthographicSize: 720 pixels at size 5 make 72 pixels per
    // unit.
    return orthographicSize > 0 ? viewport().height / (2 * orthographicSize) : 1.f;
}

engine::Affine Camera::worldToScreen() const {
    const Rect v = viewport();
    const float ppu = pixelsPerWorldUnit();
    const Vector2 c = v.center();
    // Puts the camera's own position at the viewport's centre, not the output's, so letterbox bars
    // shift the picture correctly.
    const engine::Affine toScreen{ppu, 0, 0, -ppu, c.x, c.y};
    const engine::Transform& t = transform();
    return toScreen * engine::Affine::TRS(t.position().xy(), t.rotation(), {1, 1}).Inverse();
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const { return worldToScreen().Apply(world); }

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const { return worldToScreen().Inverse().Apply(screen); }

}  // namespace present
