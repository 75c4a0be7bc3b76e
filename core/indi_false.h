// Self-hiding hint: hides its own object 1.8 s after it is enabled (`False_`).
#pragma once

#include "platform/engine/component.h"

namespace game {

class IndiFalse : public engine::Component {
public:
    static constexpr float kDelay = 1.8f;

    void OnEnable() override;
    void False_();
};

}  // namespace game
