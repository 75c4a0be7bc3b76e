// Canvas scale factor from the output size.
#include "platform/present/ui/canvas_scaler.h"

#include <cmath>

#include "platform/present/ui/canvas.h"

namespace present {

// A canvas looks up its scaler again when one comes or goes.
CanvasScaler::CanvasScaler() { Canvas::NoteComponentsChanged(); }
CanvasScaler::~CanvasScaler() { Canvas::NoteComponentsChanged(); }

float CanvasScaler::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    return std::exp2(engine::Mathf::Lerp(logW, logH, engine::Mathf::Clamp01(match)));
}

float CanvasScaler::scaleFactor() const {
    const Rect area = Canvas::layoutRect();
    return ScaleFor({area.width, area.height}, referenceResolution, matchWidthOrHeight);
}

}  // namespace present
