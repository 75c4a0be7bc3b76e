// The hop home of a dragged tool after it is let go, shared by the spa's and the
// makeup's tools: a local jump to the rest place; when it lands, the rest place
// exactly and the drawing order the tool had before it was picked up.
//
// A press during the hop stops it where it is (Cancel), so the tool stays under the
// finger and keeps the order of a held tool; a tool hidden during the hop lands at
// once (Settle), so it comes back at its rest place when shown again.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"

namespace game {

class ToolHome {
public:
    void Send(engine::Component& tool, engine::Vector3 rest, int order, float height, float seconds);
    // True when a hop was running (it is gone now, the tool where it was).
    bool Cancel();
    // Ends a running hop at the rest place with the order restored.
    void Settle(engine::GameObject& tool);
    bool jumping() const { return engine::Tween::IsActive(jump_); }

private:
    engine::TweenId jump_;
    engine::Vector3 rest_;
    int order_ = 0;
};

}  // namespace game
