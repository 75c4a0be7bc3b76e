// GAEvents: design events of a panel or a button, once the analytics service has been
// asked to initialise. A panel (an object without a button) sends
// "UI: <scene>: <panel>: Opens" when enabled and "...: close" when disabled; a button
// sends "UI: <scene>: <panel>: <button>_ButtonClick" on each click, its panel being the
// last panel name of the nearest GAEvents above it ("Main Scene" without one). An
// object whose name contains "Canvas" is the panel "Main Scene". Names only: no text
// a player typed ever goes into an event.
//
// The click listener is added once, however often the button is enabled, so one click
// sends one event.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/present/ui/ui_event.h"

namespace game {

class GAEvents : public engine::Component {
public:
    std::string EventString;
    bool customSceen = false, customPanel = false, customButton = false;
    std::string CustomSceenName, customPanelName, customButtonName;
    std::string TempPanelname;
    std::string OpenString = "Opens";
    std::string closeString = "close";
    std::string clickString = "ButtonClick";

    void OnEnable() override;
    void OnDisable() override;
    void ButtonEvent();
    std::string GetEventString();

private:
    present::ScopedConnection click_;
};

}  // namespace game
