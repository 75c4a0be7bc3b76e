// Scroll hint on a vertical list: when enabled, slides the own rectangle's anchored y
// up by FinalVal over 0.3 s, twice, the second time again from the start.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/rect_transform.h"

namespace game {

class VertiScroll : public engine::Component {
public:
    engine::Ref<present::RectTransform> Container;  // set at enable
    float FinalVal = 100;

    static constexpr float kDuration = 0.3f;

    void OnEnable() override;
};

}  // namespace game
