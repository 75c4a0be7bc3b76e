/*
 * Clips to the object's screen rectangle, or to an empty one without a RectTransform.
 */
#include "platform/present/ui/rect_mask_2d.h"

namespace present {

Rect RectMask2D::clipScreenRect() const {
    if (auto* r = GetComponent<RectTransform>()) return r->screenRect();
    return {0, 0, 0, 0};
}

}  // namespace present
