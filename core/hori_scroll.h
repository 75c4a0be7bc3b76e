// Scroll hint on a list: when enabled, slides the own rectangle's anchored x left by
// FinalVal over 0.45 s, twice, the second time again from the start.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/rect_transform.h"

namespace game {

class HoriScroll : public engine::Component {
public:
    engine::Ref<present::RectTransform> Container;  // set at enable
    float FinalVal = 100;

    static constexpr float kDuration = 0.45f;

    void OnEnable() override;
};

}  // namespace game
