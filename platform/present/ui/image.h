// An interface image: a sprite (or a flat colour without one) stretched over the
// control's rectangle, optionally fitted to the sprite's aspect, optionally filled
// to a fraction (progress bars, radial timers).
#pragma once

#include "platform/present/texture_cache.h"
#include "platform/present/ui/graphic.h"
#include "platform/present/ui/image_fill.h"

namespace present {

enum class ImageType { Simple, Filled };

class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // see FillOrigin
    bool fillClockwise = true;
    float fillAmount = 1;  // 0..1
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's natural size.
    void SetNativeSize();
    // The part of the rectangle the sprite covers (the aspect fit, pivot kept).
    Rect drawRect() const;

    void PopulateMesh(UiMesh& mesh) const override;
    TextureId mainTexture() const override { return sprite.texture; }
    void Draw(RenderDevice& device) override;  // a pending sprite is settled first
};

}  // namespace present
