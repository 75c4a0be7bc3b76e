#include "core/hori_scroll.h"

#include "platform/engine/tween.h"

namespace {
void SetX(engine::Object* t, const float* v) { static_cast<present::RectTransform*>(t)->anchoredPosition.x = v[0]; }
void GetX(const engine::Object* t, float* v) {
    v[0] = static_cast<const present::RectTransform*>(t)->anchoredPosition.x;
}
}  // namespace

void HoriScroll::OnEnable() {
    Container = present::RectTransform::Of(gameObject());
    auto* rect = Container.Get();
    float to = rect->anchoredPosition.x - FinalVal;
    engine::Tween::Value(rect->handle(), &to, 1, kDuration, SetX, GetX, engine::TweenKind::AnchoredPosition)
        .Loops(2);
}
