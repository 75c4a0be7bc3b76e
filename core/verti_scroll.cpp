/*
 * Plays the list's scroll hint, aiming from wherever the rectangle stands when enabled: y 40 gives
 * a target of 140.
 */
#include "core/verti_scroll.h"

#include "platform/present/ui/ui_tweens.h"

namespace game {

void VertiScroll::OnEnable() {
    Container = present::RectTransform::Of(gameObject());
    auto* rect = Container.Get();
    float to = rect->anchoredPosition.y + FinalVal;
    present::TweenAnchoredY(*rect, to, kDuration).Loops(2);
}

}  // namespace game
