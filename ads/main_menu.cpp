/*
 * Drives the AppLovin SDK from buttons and shows its event strings as text. Start finds the two
 * labels by object name and sets the SDK up. One button both preloads and shows the rewarded
 * video, and IsPreloadingRewardedVideo ties that press to the load event that arrives later.
 */
#include "ads/main_menu.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/settings.h"

namespace game {

using services::ads::applovin::AppLovin;

namespace {
present::Text* FindText(std::string_view name) {
    auto* g = engine::GameObject::Find(name);
    return g ? g->GetComponent<present::Text>() : nullptr;
}
}  // namespace

void MainMenu::Start() {
    RewardedVideoButtonTitle = FindText("RewardedVideoButtonTitle");
    StatusText = FindText("StatusText");
    Title(REWARDED_VIDEO_BUTTON_TITLE_PRELOAD);
    if (auto* t = StatusText.Get()) t->SetText("");
    // A key set beforehand wins; the settings are read only when there is none.
    if (SDK_KEY.empty()) SDK_KEY = services::Settings::Get().String("ads.applovin.sdkKey");
    AppLovin::SetSdkKey(SDK_KEY);
    AppLovin::InitializeSdk();
    AppLovin::SetUnityAdListener("MainMenu_KT");
    AppLovin::SetRewardedVideoUsername("demo_user");
}

void MainMenu::Log(std::string_view message) {
    if (auto* t = StatusText.Get()) t->SetText(std::string(message));
    engine::Log::Line(message);
}

void MainMenu::Title(const char* text) {
    // The label is optional: if Start did not find it, the text is dropped.
    if (auto* t = RewardedVideoButtonTitle.Get()) t->SetText(text);
}

void MainMenu::ShowInterstitial() {
    Log("Showing interstitial ad");
    AppLovin::ShowInterstitial();
}

void MainMenu::ShowBanner() {
    Log("Showing banner ad");
    AppLovin::ShowAd(-10000, -50000);
}

void MainMenu::PreloadOrShowRewardedInterstitial() {
    if (AppLovin::IsIncentInterstitialReady()) {
        Log("Showing rewarded ad...");
        // Cleared before showing, so a later load event no longer changes the button's title.
        IsPreloadingRewardedVideo = false;
        Title(REWARDED_VIDEO_BUTTON_TITLE_PRELOAD);
        AppLovin::ShowRewardedInterstitial();
    } else {
        Log("Preloading rewarded ad...");
        IsPreloadingRewardedVideo = true;
        Title(REWARDED_VIDEO_BUTTON_TITLE_LOADING);
        AppLovin::LoadRewardedInterstitial();
    }
}

void MainMenu::onAppLovinEventReceived(std::string_view ev) {
    // Shows the raw event first; an approved reward then replaces it in StatusText.
    Log(ev);
    if (ev.find("REWARDAPPROVEDINFO") != std::string_view::npos) {
        // "REWARDAPPROVEDINFO|<amount>|<name>"
        std::string_view rest = ev.substr(ev.find('|') == std::string_view::npos ? ev.size() : ev.find('|') + 1);
        // For "REWARDAPPROVEDINFO|10|Coins" rest is "10|Coins" and bar is 2, giving amount "10"
        // and name "Coins". With no bar in the event, both come out empty.
        size_t bar = rest.find('|');
        std::string_view amount = rest.substr(0, bar);
        std::string_view name = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
        // Drops further fields after the name; without another bar the whole name stays.
        name = name.substr(0, name.find('|'));
        Log("Rewarded " + std::string(amount) + " " + std::string(name));
    } else if (IsPreloadingRewardedVideo && (ev == "LOADED" || ev == "LOADFAILED")) {
        IsPreloadingRewardedVideo = false;
        Title(ev == "LOADED" ? REWARDED_VIDEO_BUTTON_TITLE_SHOW : REWARDED_VIDEO_BUTTON_TITLE_PRELOAD);
    }
}

}  // namespace game
