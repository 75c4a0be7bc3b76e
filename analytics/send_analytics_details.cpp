/*
 * Connects the button's click to the hub's analytics; on an object without a button nothing is
 * connected.
 */
#include "analytics/send_analytics_details.h"

#include "ads/assign_ad_ids.h"

namespace game {

void SendAnalyticsDetails::Start() {
    CurrentButton = GetComponent<present::Button>();
    if (auto* b = CurrentButton.Get()) {
        engine::Ref<SendAnalyticsDetails> self = this;
        click_ = b->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->ReportClickedEvent();
        });
    }
}

void SendAnalyticsDetails::ReportClickedEvent() {
    if (eventType != EventType::RewardedAd) return;
    // Without a hub the click is dropped, not queued.
    if (auto* hub = AssignAdIds::instance.Get()) hub->SendAnalytics("RewardedAd", SceneName, ReasonForCallingAd);
}

}  // namespace game
