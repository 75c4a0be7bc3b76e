// RawImage: one quad with the chosen uv rectangle.
#include "platform/present/ui/raw_image.h"

namespace present {

void RawImage::PopulateMesh(UiMesh& mesh) const {
    if (auto* r = rectTransform()) mesh.AddQuad(r->rect(), drawColor(), uvRect);
}

}  // namespace present
