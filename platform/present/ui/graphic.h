// Base of everything an interface draws: a colour (with alpha), whether it catches
// the pointer (raycastTarget) and a state tint that controls such as Button set
// (multiplied with the colour, so a colour tween and a pressed look never fight).
// A graphic needs a RectTransform on its object; it draws through its canvas.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/present/render_device.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/ui_mesh.h"

namespace present {

using engine::Color;

class Graphic : public engine::Component {
public:
    Graphic();
    ~Graphic() override;
    Graphic(const Graphic&) = delete;
    Graphic& operator=(const Graphic&) = delete;

    Color color = Color::white();
    bool raycastTarget = true;
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    Color drawColor() const;  // colour x tint
    void SetAlpha(float alpha) { color.a = alpha; }

    // True when the screen point lies on this graphic (its rectangle by default).
    virtual bool Raycast(Vector2 screen) const;
    // Builds the mesh in local space, maps it to the screen and draws it.
    virtual void Draw(RenderDevice& device);
    // Local-space geometry (canvas units, y up); a flat rectangle by default.
    virtual void PopulateMesh(UiMesh& mesh) const;
    virtual TextureId mainTexture() const { return {}; }
    // The screen-space mesh that Draw would submit (tests look at it).
    UiMesh BuildScreenMesh() const;
    // The same into `out` (cleared first), keeping its buffers.
    void BuildScreenMesh(UiMesh& out) const;

private:
    mutable RectTransform* rect_ = nullptr;  // looked up again after components changed
    mutable uint64_t rectRevision_ = 0;

protected:
    // Tell the canvases that what they show changed; overrides must call these.
    void OnEnable() override;
    void OnDisable() override;
    // One mesh whose buffers every graphic's drawing reuses (drawing is never nested),
    // so a steady frame allocates nothing for its geometry.
    static UiMesh& scratchMesh();
};

}  // namespace present
