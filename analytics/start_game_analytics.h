// StartGameAnalytics: asks the analytics service to initialise when its scene starts
// (the splash asks too). Design events are dropped until then.
#pragma once

#include "platform/engine/component.h"

namespace game {

class StartGameAnalytics : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
