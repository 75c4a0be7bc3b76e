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
//
// The canvas keeps its hierarchy flattened: the objects below it that lead to a
// graphic, in drawing order, with their graphics and clippers, made again only after
// the shape of that hierarchy changed (an interface component made or destroyed
// anywhere, a child reparented or reordered below it). From it, it keeps what is shown:
// the enabled graphics of active objects and the clip scopes around them, made again
// only after a graphic or a canvas was enabled or disabled (an object activated or
// deactivated does that to the graphics below it). A frame and a pointer event read
// just the clip rectangles off that list: no walk, no type lookups, no allocation.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/present/render_device.h"
#include "platform/present/ui/rect_transform.h"

namespace present {

class Graphic;
class CanvasScaler;

// Components that clip the drawing and hit-testing of their children to a screen
// rectangle (a scroll view's viewport, RectMask2D).
class UiClipper {
public:
    UiClipper();
    virtual ~UiClipper();
    UiClipper(const UiClipper&) = delete;
    UiClipper& operator=(const UiClipper&) = delete;
    virtual Rect clipScreenRect() const = 0;
};

class Canvas : public engine::Component {
public:
    Canvas();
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
    // The same, into a list the canvas keeps (valid until its next use).
    const std::vector<Entry>& graphics() const;
    void Draw(RenderDevice& device) const;

    // Enabled canvases in drawing order (ascending sorting order; ties: enable order).
    static const std::vector<Canvas*>& drawOrder();

    // An interface component (graphic, clipper, canvas) was made or destroyed: every
    // canvas flattens its hierarchy again before its next use.
    static void NoteComponentsChanged();
    // Counts those changes (holders of a lookup compare it).
    static uint64_t componentsRevision();
    // A graphic or a canvas was enabled or disabled: every canvas lists what it shows
    // again before its next use.
    static void NoteShownChanged();

    // The area canvases lay out in (Camera::WorldRect()), in screen pixels.
    static Rect layoutRect();
    // The whole screen at one pixel per unit (controls outside any canvas).
    static RectSpace ScreenSpace();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // One object of the flattened hierarchy, in drawing order (a parent before its children).
    struct Node {
        const engine::GameObject* object;
        const Canvas* nested;  // the first canvas on a non-root object
        uint32_t end;          // one past the last node below this one
        uint32_t graphicsBegin, graphicsEnd, clippersBegin, clippersEnd;
    };
    struct Clipper {
        const engine::Component* component;
        const UiClipper* clipper;
    };
    // What is shown, in drawing order: graphics, and clip scopes around those below a clipper.
    struct Step {
        enum Kind : uint8_t { Draw, OpenClip, CloseClip } kind;
        uint32_t index;  // Draw: into graphics_; OpenClip: first of its clippers_
        uint32_t end;    // OpenClip: one past its last clipper
    };
    // Flattens `object` and below; returns false (and adds nothing) when no graphic lies there.
    bool Flatten(const engine::GameObject& object, bool root) const;
    void Refresh() const;
    void ListShown() const;

    int sortingOrder_ = 0;
    int passId_ = 0;
    unsigned long serial_ = 0;
    mutable std::vector<Node> nodes_;
    mutable std::vector<Graphic*> graphics_;
    mutable std::vector<Clipper> clippers_;
    mutable const CanvasScaler* scaler_ = nullptr;  // looked up again after components changed
    mutable uint64_t scalerRevision_ = 0;
    mutable std::vector<Step> shown_;
    mutable bool built_ = false;
    mutable uint64_t builtComponents_ = 0, builtShown_ = 0;
    mutable uint32_t builtTree_ = 0;
    mutable std::vector<uint32_t> ends_;                // ListShown's open scopes
    mutable std::vector<std::optional<Rect>> outer_;  // graphics()'s clips outside the open scopes
    mutable std::vector<Entry> entries_;
};

// The overlap of two screen rectangles (zero size when they do not meet).
Rect Intersect(Rect a, Rect b);
bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b);

}  // namespace present
