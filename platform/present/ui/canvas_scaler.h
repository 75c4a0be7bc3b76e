// Scales a canvas with the output size against a reference resolution. The factor
// blends the width and height ratios in log space: match 0 follows the width, 1 the
// height, 0.5 the geometric mean (scale = 2^lerp(log2(w/rw), log2(h/rh), match)).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace present {

using engine::Vector2;

class CanvasScaler : public engine::Component {
public:
    CanvasScaler();
    ~CanvasScaler() override;
    CanvasScaler(const CanvasScaler&) = delete;
    CanvasScaler& operator=(const CanvasScaler&) = delete;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;  // 0..1

    // For the area the canvas lays out in (Canvas::layoutRect()).
    float scaleFactor() const;
    static float ScaleFor(Vector2 screen, Vector2 reference, float match);
};

}  // namespace present
