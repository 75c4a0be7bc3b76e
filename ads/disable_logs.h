// DisableLogs: at start, turns the whole app's log output on (ShowLogs) or off.
#pragma once

#include "platform/engine/component.h"

namespace game {

class DisableLogs : public engine::Component {
public:
    bool ShowLogs = true;
    void Start() override;
};

}  // namespace game
