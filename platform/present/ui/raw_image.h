// An interface image showing a texture directly (a downloaded picture, a render),
// sampling uvRect of it (texture space: 0,0 at the top left).
#pragma once

#include "platform/present/ui/graphic.h"

namespace present {

class RawImage : public Graphic {
public:
    TextureId texture;
    Rect uvRect{0, 0, 1, 1};

    void PopulateMesh(UiMesh& mesh) const override;
    TextureId mainTexture() const override { return texture; }
};

}  // namespace present
