// A clipping rectangle for interface controls.
#pragma once

#include "platform/engine/component.h"
#include "platform/present/ui/canvas.h"

namespace present {

// Clips the children of its object to its own rectangle.
class RectMask2D : public engine::Component, public UiClipper {
public:
    Rect clipScreenRect() const override;
};

}  // namespace present
