// Rectangle layout: each control's rectangle and screen map from its parent chain.
#include "platform/present/ui/rect_transform.h"

#include <algorithm>

#include "platform/present/ui/canvas.h"

namespace present {

// Canvases and rectangles look up their layout sources again when one comes or goes.
RectTransform::RectTransform() { Canvas::NoteComponentsChanged(); }
RectTransform::~RectTransform() { Canvas::NoteComponentsChanged(); }

const RectTransform::Sources& RectTransform::sources() const {
    const engine::Transform* root = &transform();
    while (root->parent()) root = root->parent();
    const uint64_t components = Canvas::componentsRevision();
    Sources& s = sources_;
    // The cached answer holds while the component revision, the root and the root's tree revision
    // all match. The root is compared too because another tree could have the same revision
    // number.
    if (s.components == components && s.root == root && s.tree == root->treeRevision()) return s;
    s = Sources{};
    const engine::GameObject& go = gameObject();
    s.own = go.GetComponent<Canvas>();
    s.nearest = go.GetComponent<Canvas>();
    // Stops at the first ancestor with a canvas or a rectangle, passing over plain objects. A
    // canvas wins when one object has both, since its rootSpace then stands in for that
    // rectangle's layout.
    for (const engine::Transform* t = go.transform().parent(); t && !s.aboveCanvas && !s.aboveRect; t = t->parent()) {
        const engine::GameObject& p = t->gameObject();
        if (auto* c = p.GetComponent<Canvas>()) s.aboveCanvas = c;
        else s.aboveRect = p.GetComponent<RectTransform>();
    }
    // The loop may have stopped at a rectangle below the canvas, so aboveCanvas can't serve here.
    if (!s.nearest) s.nearest = go.GetComponentInParent<Canvas>();
    s.root = root;
    s.tree = root->treeRevision();
    s.components = components;
    return s;
}

void RectTransform::Set(const RectLayout& l) {
    anchorMin = l.anchorMin;
    anchorMax = l.anchorMax;
    pivot = l.pivot;
    anchoredPosition = l.anchoredPosition;
    sizeDelta = l.sizeDelta;
}

// Fields left out take the RectLayout defaults, so stretching also resets the pivot to the centre.
void RectTransform::Stretch() { Set({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}); }

// Walks the parents itself instead of using sources(), so it also works for an object without a
// rectangle transform.
RectSpace RectTransform::ParentSpace(const engine::GameObject& object) {
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
        const engine::GameObject& p = t->gameObject();
        if (auto* c = p.GetComponent<Canvas>()) return c->rootSpace();
        if (auto* r = p.GetComponent<RectTransform>()) return r->space();
    }
    return Canvas::ScreenSpace();
}

RectSpace RectTransform::space() const {
    const Sources& src = sources();
    // An object with its own canvas takes that canvas's space; its anchors, offset and size are
    // not used.
    if (src.own) return src.own->rootSpace();
    RectSpace parent = src.aboveCanvas ? src.aboveCanvas->rootSpace()
                       : src.aboveRect ? src.aboveRect->space()
                                       : Canvas::ScreenSpace();
    const Rect& pr = parent.rect;
    // In a parent spanning -400..400 by -300..300, anchors at {1, 0}, offset {-160, 120} and size
    // {240, 120} put both anchor points at {400, -300} and the pivot at {240, -180}. The local
    // rectangle is {-120, -60, 240, 120}, so the right edge lies 40 units inside the parent's.
    Vector2 amin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vector2 amax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    Vector2 size{amax.x - amin.x + sizeDelta.x, amax.y - amin.y + sizeDelta.y};
    Vector2 anchorRef{engine::Mathf::Lerp(amin.x, amax.x, pivot.x), engine::Mathf::Lerp(amin.y, amax.y, pivot.y)};
    const engine::Transform& t = transform();
    Vector2 at = anchorRef + anchoredPosition + t.localPosition().xy();
    Vector2 scale = t.localScale().xy() * feedbackScale;
    RectSpace out;
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Child rectangles multiply onto this map, so scale and rotation, feedbackScale included,
    // carry down to them while out.rect itself stays unscaled.
    out.toScreen = parent.toScreen * engine::Affine::TRS(at, t.localRotation(), scale);
    return out;
}

Vector2 RectTransform::size() const {
    Rect r = rect();
    return {r.width, r.height};
}

Rect RectTransform::screenRect() const {
    RectSpace s = space();
    const Rect& r = s.rect;
    // All four corners are needed: rotation can make any of them the extreme, and y flips between
    // canvas and screen.
    Vector2 c[4] = {s.toScreen.Apply({r.x, r.y}), s.toScreen.Apply({r.x + r.width, r.y}),
                    s.toScreen.Apply({r.x, r.y + r.height}), s.toScreen.Apply({r.x + r.width, r.y + r.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    RectSpace s = space();
    if (!s.toScreen.invertible()) return false;  // scaled to nothing: hidden
    // Testing in local space is exact for a rotated control, where screenRect would also take in
    // the empty corners around it.
    return s.rect.Contains(s.toScreen.Inverse().Apply(screen));
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const { return space().toScreen.Inverse().Apply(screen); }
Vector2 RectTransform::LocalToScreen(Vector2 local) const { return space().toScreen.Apply(local); }

Canvas* RectTransform::canvas() const { return sources().nearest; }

RectTransform* RectTransform::Of(engine::GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return r;
    return object.AddComponent<RectTransform>();
}

RectTransform* CreateRect(std::string name, engine::GameObject* parent, const RectLayout& layout) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
    auto* r = go->AddComponent<RectTransform>();
    r->Set(layout);
    return r;
}

}  // namespace present
