// Orthographic 2D camera. The world's y axis points up; screen pixels have y down.
// orthographicSize is half the visible height in world units. With a forced aspect
// the view is letterboxed inside the output; the bars show the world's backdrop
// renderers (Renderer::backdrop) over the camera's background colour. The output is
// the screen (Screen::size()).
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace present {

using engine::Color;
using engine::Rect;
using engine::Vector2;

class Camera : public engine::Component {
public:
    float orthographicSize = 5;
    std::optional<float> forcedAspect;  // width / height; letterboxed when set
    Color background = Color::Hex("#FFE4EF");

    // The first enabled camera of the loaded scenes (the one marked main, if any).
    static Camera* main();
    bool isMain = true;

    float aspect() const;            // of the viewport
    Rect viewport() const;           // screen pixels the camera draws into
    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector2 world) const;
    float pixelsPerWorldUnit() const;  // screen pixels per world unit
    // The rectangle the world is drawn in: the main camera's viewport, or the whole
    // screen without a camera. Interface canvases lay themselves out inside it, so no
    // control ever sits on a letterbox bar.
    static Rect WorldRect();

    // World to screen pixels: the camera's position and rotation (not its scale) set
    // the view; y flips to point down.
    engine::Affine worldToScreen() const;
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& all();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
};

}  // namespace present
