// A screen-space interface layer. Its controls (objects below it with rectangle
// transforms and graphics) draw in hierarchy order, a child after its parent, so the
// last drawn is on top; the canvas draws at DrawOrder::Canvas + sortingOrder. Its
// root rectangle covers the rectangle the world is drawn in (Camera::WorldRect(): the
// whole screen, or the camera's letterboxed view): with a CanvasScaler on the same
// object it measures that rectangle / scale factor in canvas units (so anchors reach
// its edges at every aspect and nothing lands on a bar), without one a canvas unit is
// a pixel. It is computed on every use, so a resized screen lays every control out
// again at once.
//
// A canvas nested below another draws itself at its own order, and its controls are
// not part of the outer canvas. A canvas that `coversWindow` (a full-screen ad) lays
// out over the whole window, bars included, at the same scale.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/present/render_device.h"
#include "platform/present/ui/rect_transform.h"

namespace present {

class Graphic;

// Components that clip the drawing and hit-testing of their children to a screen
// rectangle (a scroll view's viewport, RectMask2D).
class UiClipper {
public:
    virtual ~UiClipper() = default;
    virtual Rect clipScreenRect() const = 0;
};

class Canvas : public engine::Component {
public:
    ~Canvas() override;
    bool coversWindow = false;
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Canvas units to screen pixels: the CanvasScaler's factor, or 1 without one.
    float scaleFactor() const;
    RectSpace rootSpace() const;

    struct Entry {
        Graphic* graphic;
        std::optional<Rect> clip;  // screen pixels; nullopt: unclipped
    };
    // Enabled graphics of active objects, in drawing order.
    void CollectGraphics(std::vector<Entry>& out) const;
    void Draw(RenderDevice& device) const;

    // Enabled canvases in drawing order (ascending sorting order; ties: enable order).
    static std::vector<Canvas*> drawOrder();

    // The area canvases lay out in (Camera::WorldRect()), in screen pixels.
    static Rect layoutRect();
    // The whole screen at one pixel per unit (controls outside any canvas).
    static RectSpace ScreenSpace();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Walk(const engine::GameObject& object, std::optional<Rect> clip, bool root,
              std::vector<Entry>& out) const;
    int sortingOrder_ = 0;
    int passId_ = 0;
    unsigned long serial_ = 0;
};

// The overlap of two screen rectangles (zero size when they do not meet).
Rect Intersect(Rect a, Rect b);
bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b);

}  // namespace present
