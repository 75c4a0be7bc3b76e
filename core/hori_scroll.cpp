/*
 * Slides the object's own rectangle by a distance measured from where it stands at each enable.
 */
#include "core/hori_scroll.h"

#include "platform/present/ui/ui_tweens.h"

namespace game {

void HoriScroll::OnEnable() {
    Container = present::RectTransform::Of(gameObject());
    auto* rect = Container.Get();
    // From x = 50 with FinalVal 100, the slide ends at -50.
    float to = rect->anchoredPosition.x - FinalVal;
    present::TweenAnchoredX(*rect, to, kDuration).Loops(2);
}

}  // namespace game
