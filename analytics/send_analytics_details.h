// SendAnalyticsDetails: a button's custom event. At start it finds the button on its
// object and sends, on every click, "RewardedAd" with the parameter SceneName =
// ReasonForCallingAd through the hub (event type RewardedAd; other types send nothing).
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/ui_event.h"

namespace game {

enum class EventType { RewardedAd = 0, None = 1 };

class SendAnalyticsDetails : public engine::Component {
public:
    EventType eventType = EventType::RewardedAd;
    std::string SceneName = "MainMenu";
    std::string ReasonForCallingAd = "Get Coins";
    engine::Ref<present::Button> CurrentButton;

    void Start() override;
    void ReportClickedEvent();

private:
    present::ScopedConnection click_;
};

}  // namespace game
