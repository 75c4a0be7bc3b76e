// What a player can tap, as data: every active control (buttons, text fields) and
// every world collider that takes the pointer, with its screen rectangle, plus the
// screen and the rectangle the world is drawn in. The play-script command
// `dump-ui FILE` writes it as JSON; the layout test reads it directly.
//
//   {"screen": {"width": 1280, "height": 720},
//    "world": {"x": 0, "y": 0, "width": 1280, "height": 720},
//    "controls": [{"name": "PlayBtn", "path": "Canvas/PlayBtn", "kind": "button",
//                  "rect": {"x": ..., "y": ..., "width": ..., "height": ...},
//                  "interactable": true, "reachable": true}, ...]}
//
// Rectangles are screen pixels (y down), cut to the clip of scroll views. A control
// scaled to nothing or clipped away is left out. `reachable`: a tap at the centre of
// its rectangle gets to it (nothing above takes it first: no popup's backdrop, no
// other control, no interface over a collider).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace services {

struct UiControl {
    std::string name;
    std::string path;  // object names from the root, '/'-separated
    std::string kind;  // "button", "input" or "collider"
    engine::Rect rect;
    bool interactable = true;
    bool reachable = true;
};

struct UiDump {
    engine::Vector2 screen;
    engine::Rect world;
    std::vector<UiControl> controls;  // in hierarchy order, interface first
};

UiDump CollectUi();
std::string UiDumpJson(const UiDump& dump);
// Writes the JSON of CollectUi() to `path` (a temporary name renamed into place);
// false with the reason in `why` when it cannot be written.
bool WriteUiDump(const std::string& path, std::string* why = nullptr);

}  // namespace services
