// The presentation layer's tween channels: tags of the value tweens it starts, so
// Tween::KillTarget(target, channel) stops one channel of a control or a sprite.
#pragma once

#include "platform/engine/tween.h"

namespace present::channels {

inline constexpr engine::TweenKind AnchoredPosition = engine::ValueChannel(0);  // RectTransform
inline constexpr engine::TweenKind Fill = engine::ValueChannel(1);              // Image fill amount
inline constexpr engine::TweenKind Alpha = engine::ValueChannel(2);             // sprite alpha
inline constexpr engine::TweenKind Color = engine::ValueChannel(3);             // sprite colour

}  // namespace present::channels
