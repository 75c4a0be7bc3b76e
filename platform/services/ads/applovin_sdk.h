// The AppLovin SDK stand-in: the SDK key, initialise, a rewarded (incentivised) video,
// a preloaded interstitial, a banner, and text notifications sent to the scene object
// registered by name. The texts:
//   "LOADED" / "LOADFAILED"              a rewarded video loaded or not
//   "LOADEDINTER" / "LOADINTERFAILED"    an interstitial preloaded or not
//   "VIDEOBEGAN", "USERCLOSEDEARLY", "VIDEOSTOPPED", "HIDDENREWARDED",
//   "REWARDAPPROVEDINFO|<amount>|<name>" a shown rewarded video, in that order (the
//                                        early close only when the viewer closed early)
//   "DISPLAYEDINTER", "HIDDENINTER"      a shown interstitial
// A notification goes to every component of the first active object of the registered
// name that implements EventReceiver; with no such object it is dropped.
#pragma once

#include <string>
#include <string_view>

#include "platform/services/ads/sim_network.h"

namespace services::ads::applovin {

class EventReceiver {
public:
    virtual ~EventReceiver() = default;
    virtual void onAppLovinEventReceived(std::string_view ev) = 0;
};

class AppLovin {
public:
    static void SetSdkKey(const std::string& key);
    static void InitializeSdk();
    static bool initialized();
    static void SetUnityAdListener(const std::string& objectName);
    static void SetRewardedVideoUsername(const std::string& name);
    static void LoadRewardedInterstitial();
    static bool IsIncentInterstitialReady();
    static void ShowRewardedInterstitial();
    static void PreloadInterstitial();
    static bool HasPreloadedInterstitial();
    static void ShowInterstitial();
    // A banner at AppLovin's position codes (-10000 centre horizontally, -50000 bottom).
    static void ShowAd(float x, float y);
    static bool bannerVisible();
    static const std::string& listenerName();
    static const std::string& rewardedUsername();
    // Rewarded loads started (tests).
    static int rewardedLoads();

    // Delivers a text to the registered object now (tests; the SDK itself posts).
    static void Deliver(const std::string& ev);
    static SimNetwork& network();
    static void Reset();  // tests
};

}  // namespace services::ads::applovin
