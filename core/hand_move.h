// Hand hint: at start, picks one of the end angles of Val and turns the object from
// its start rotation to it at 3 degrees per second, again and again from the start.
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace game {

class handMove : public engine::Component {
public:
    std::vector<float> Val;  // candidate end angles, degrees about z

    static constexpr float kDegreesPerSecond = 3;

    void Start() override;
};

}  // namespace game
