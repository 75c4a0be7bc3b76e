#include "core/verti_scroll.h"

#include "platform/engine/tween.h"

namespace {
void SetY(engine::Object* t, const float* v) { static_cast<present::RectTransform*>(t)->anchoredPosition.y = v[0]; }
void GetY(const engine::Object* t, float* v) {
    v[0] = static_cast<const present::RectTransform*>(t)->anchoredPosition.y;
}
}  // namespace

void VertiScroll::OnEnable() {
    Container = present::RectTransform::Of(gameObject());
    auto* rect = Container.Get();
    float to = rect->anchoredPosition.y + FinalVal;
    engine::Tween::Value(rect->handle(), &to, 1, kDuration, SetY, GetY, engine::TweenKind::AnchoredPosition)
        .Loops(2);
}
