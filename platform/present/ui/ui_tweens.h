// Tweens of interface values: a control's anchored position and an image's fill,
// through the tween engine's value channel (no allocation, they die with the control).
#pragma once

#include "platform/engine/tween.h"
#include "platform/present/tween_channels.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"

namespace present {

engine::Tween TweenAnchoredX(RectTransform& rect, float to, float duration);
engine::Tween TweenAnchoredY(RectTransform& rect, float to, float duration);
engine::Tween TweenFill(Image& image, float to, float duration);

}  // namespace present
