// MainMenu: the AppLovin test screen. Its buttons preload and show a rewarded video,
// show an interstitial and a banner; StatusText shows each notification and
// "Rewarded <amount> <name>" when a reward is approved.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/text.h"
#include "platform/services/ads/applovin_sdk.h"

namespace game {

class MainMenu : public engine::Component, public services::ads::applovin::EventReceiver {
public:
    static constexpr const char* REWARDED_VIDEO_BUTTON_TITLE_PRELOAD = "Preload Rewarded Video";
    static constexpr const char* REWARDED_VIDEO_BUTTON_TITLE_LOADING = "Show Rewarded Video";
    static constexpr const char* REWARDED_VIDEO_BUTTON_TITLE_SHOW = "Show Rewarded Video";

    std::string SDK_KEY;  // from the settings (ads.applovin.sdkKey)
    engine::Ref<present::Text> RewardedVideoButtonTitle;
    engine::Ref<present::Text> StatusText;
    bool IsPreloadingRewardedVideo = false;

    void Start() override;
    void Log(std::string_view message);
    void ShowInterstitial();
    void ShowBanner();
    void PreloadOrShowRewardedInterstitial();
    void onAppLovinEventReceived(std::string_view ev) override;

private:
    void Title(const char* text);
};

}  // namespace game
