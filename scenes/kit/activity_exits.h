// The two ways out of an activity scene: Home at the top left (back to the menu) and
// Next at the bottom right, whose press shows the end-of-activity panel and returns
// to the hub (NextBtnObj).
#pragma once

#include "platform/engine/game_object.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/rect_transform.h"

namespace scenes::kit {

struct ActivityExitsDef {
    present::RectLayout next;         // where Next sits
    const char* panelTitle = "Well done!";
    const char* panelBody = "";
    bool withNext = true;             // false: Home only (the last scene of the chain)
};

struct ActivityExits {
    present::Button* home = nullptr;
    present::Button* next = nullptr;  // null without Next
};

ActivityExits BuildActivityExits(engine::GameObject* canvas, const ActivityExitsDef& def);

}  // namespace scenes::kit
