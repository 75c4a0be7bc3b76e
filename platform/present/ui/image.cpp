// Image: aspect fit and the simple or filled mesh.
#include "platform/present/ui/image.h"

namespace present {

void Image::SetNativeSize() {
    auto* r = rectTransform();
    if (!r || !sprite) return;
    // Keep the anchors; size the rectangle to the sprite.
    Vector2 span = r->size() - r->sizeDelta;
    r->sizeDelta = sprite.size - span;
}

Rect Image::drawRect() const {
    auto* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect || !sprite || sprite.size.x <= 0 || sprite.size.y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    float spriteAspect = sprite.size.x / sprite.size.y;
    float rectAspect = r.width / r.height;
    Vector2 p = rt->pivot;
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * p.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * p.x;
        r.width = w;
    }
    return r;
}

void Image::Draw(RenderDevice& device) {
    TextureCache::Settle(sprite);
    Graphic::Draw(device);
}

void Image::PopulateMesh(UiMesh& mesh) const {
    Rect r = drawRect();
    const size_t first = mesh.indices.size();
    if (type == ImageType::Filled)
        AddFilledRect(mesh, r, {0, 0, 1, 1}, drawColor(), fillMethod, fillAmount, fillOrigin, fillClockwise);
    else
        mesh.AddQuad(r, drawColor());
    // Built over the sprite's whole frame; a trimmed texture covers only part of it.
    if (sprite.trimmed()) TrimMesh(mesh.vertices, mesh.indices, sprite.textureRect, first);
}

}  // namespace present
