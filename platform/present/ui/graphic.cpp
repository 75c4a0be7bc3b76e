// Graphic: default flat-rectangle mesh, raycast against the rectangle, drawing.
#include "platform/present/ui/graphic.h"

#include "platform/engine/game_object.h"
#include "platform/present/ui/canvas.h"

namespace present {

// Canvases list their graphics ahead of time: they look again once one comes or goes.
Graphic::Graphic() {
    // Pairs with BaseCalled in the two methods below: an override that skipped them would leave
    // the canvases with an outdated list of shown graphics.
    RequireBaseCalls(kOnEnable | kOnDisable);
    Canvas::NoteComponentsChanged();
}
Graphic::~Graphic() { Canvas::NoteComponentsChanged(); }

void Graphic::OnEnable() {
    BaseCalled(kOnEnable);
    Canvas::NoteShownChanged();
}

void Graphic::OnDisable() {
    BaseCalled(kOnDisable);
    Canvas::NoteShownChanged();
}

RectTransform* Graphic::rectTransform() const {
    // The lookup is repeated only when the revision differs; a null result is kept just the same.
    if (const uint64_t now = Canvas::componentsRevision(); rectRevision_ != now) {
        rect_ = GetComponent<RectTransform>();
        rectRevision_ = now;
    }
    return rect_;
}

Canvas* Graphic::canvas() const {
    if (RectTransform* r = rectTransform()) return r->canvas();
    return gameObject().GetComponentInParent<Canvas>();
}

Color Graphic::drawColor() const {
    // Multiplied per channel: alpha 0.5 with a tint alpha of 0.5 draws at 0.25.
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

bool Graphic::Raycast(Vector2 screen) const {
    auto* r = rectTransform();
    return r && r->ContainsScreenPoint(screen);
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
    if (auto* r = rectTransform()) mesh.AddQuad(r->rect(), drawColor());
}

UiMesh Graphic::BuildScreenMesh() const {
    UiMesh mesh;
    BuildScreenMesh(mesh);
    return mesh;
}

void Graphic::BuildScreenMesh(UiMesh& out) const {
    // Cleared before the early return, so a reused mesh never keeps the previous graphic's
    // geometry.
    out.Clear();
    auto* r = rectTransform();
    if (!r) return;
    PopulateMesh(out);
    // Mapped to the screen after PopulateMesh, so overrides work purely in local units.
    out.Apply(r->space().toScreen);
}

UiMesh& Graphic::scratchMesh() {
    // One per thread; its contents last only until the next graphic drawn on that thread.
    thread_local UiMesh mesh;
    return mesh;
}

void Graphic::Draw(RenderDevice& device) {
    UiMesh& mesh = scratchMesh();
    BuildScreenMesh(mesh);
    // Nothing is submitted without geometry, such as for an Image filled to 0.
    if (mesh.empty()) return;
    device.DrawGeometry(mainTexture(), mesh.vertices, mesh.indices);
}

}  // namespace present
