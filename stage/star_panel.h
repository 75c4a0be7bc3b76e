// The stars of an activity's final panel. When the panel is shown it plays a
// completion effect and pops GameManager::StarCalculated of its stars in turn: star i
// (1-based) starts to grow 0.05 s x i after the panel is enabled, to scale 1 over 0.3 s
// with an in-out bounce. The others stay as the scene made them (collapsed, scale 0).
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace game {

class StarPanel : public engine::Component {
public:
    static constexpr float kStep = 0.05f;
    static constexpr float kGrow = 0.3f;

    std::vector<engine::Ref<engine::GameObject>> AllStars;  // at most 3 used

    void OnEnable() override;

private:
    engine::Task Stars();
};

}  // namespace game
