// Rectangle placement of interface controls, the way layout data is written:
// anchors (fractions of the parent rectangle, 0,0 = bottom left), a pivot (fraction
// of the own rectangle), the pivot's offset from its anchor point and the size beyond
// the anchors' span. Canvas units have y up; the canvas maps them to screen pixels.
// The object's transform adds its local position to the anchored position, and its
// scale and rotation apply about the pivot, so move, scale and rotation tweens work
// on controls too.
//
//   auto* play = CreateRect("Play", canvasObject, {.anchorMin = {1, 0}, .anchorMax = {1, 0},
//                                                   .anchoredPosition = {-160, 120},
//                                                   .sizeDelta = {240, 120}});
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace present {

using engine::Rect;
using engine::Vector2;

class Canvas;

struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
};

// A rectangle in its own local space and the map from that space to the screen.
struct RectSpace {
    Rect rect;                // around the pivot, canvas units, y up
    engine::Affine toScreen;  // local -> screen pixels (y down)
};

class RectTransform : public engine::Component {
public:
    RectTransform();
    ~RectTransform() override;
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
    // Extra scale about the pivot owned by controls (a button's press feedback), kept
    // apart from the transform's scale so it never fights a scale tween.
    float feedbackScale = 1;

    void Set(const RectLayout& layout);
    // Fills the parent: anchors 0..1, no offset, no extra size.
    void Stretch();

    RectSpace space() const;
    Rect rect() const { return space().rect; }
    Vector2 size() const;
    Rect screenRect() const;  // screen-pixel bounds
    bool ContainsScreenPoint(Vector2 screen) const;
    Vector2 ScreenToLocal(Vector2 screen) const;
    Vector2 LocalToScreen(Vector2 local) const;
    // The canvas this control belongs to (nearest ancestor canvas), or null.
    Canvas* canvas() const;

    // The rectangle transform of `object`, added with the defaults when missing.
    static RectTransform* Of(engine::GameObject& object);
    // The placement space of the nearest rectangle or canvas above `object`.
    static RectSpace ParentSpace(const engine::GameObject& object);

private:
    // Where the layout comes from, looked up again only after an interface component
    // came or went or this object's tree changed shape: the canvas on this object, the
    // nearest canvas or rectangle above it, and the nearest canvas on it or above it.
    struct Sources {
        const Canvas* own = nullptr;
        const Canvas* aboveCanvas = nullptr;
        const RectTransform* aboveRect = nullptr;
        Canvas* nearest = nullptr;
        const engine::Transform* root = nullptr;
        uint64_t components = 0;
        uint32_t tree = 0;
    };
    const Sources& sources() const;
    mutable Sources sources_;
};

// Creates an interface object under `parent` with a rectangle transform.
RectTransform* CreateRect(std::string name, engine::GameObject* parent, const RectLayout& layout = {});

}  // namespace present
