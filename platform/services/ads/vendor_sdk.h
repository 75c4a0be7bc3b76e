// The vendor ad network's SDK stand-in: initialise with a game id and a test-mode
// switch, listeners told when a placement is ready, starts, finishes (with a result)
// and when an error happens, and three placements: "rewardedVideo" (rewarded),
// "video" (interstitial) and "bannerPlacement" (banner). Notifications arrive through
// the SDK queue.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/services/ads/sdk_events.h"
#include "platform/services/ads/sim_network.h"

namespace services::ads::vendor {

enum class ShowResult { Failed, Skipped, Finished };
enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

class Listener {
public:
    virtual ~Listener() = default;
    virtual void OnVendorAdsReady(const std::string& placementId) = 0;
    virtual void OnVendorAdsDidError(const std::string& message) = 0;
    virtual void OnVendorAdsDidStart(const std::string& placementId) = 0;
    virtual void OnVendorAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

// A listener's four subscriptions; it is called until they go.
struct ListenerConnections {
    Connection ready, error, start, finish;
};

class Advertisement {
public:
    [[nodiscard]] static ListenerConnections AddListener(Listener& listener);
    static void Initialize(const std::string& gameId, bool testMode);
    static bool isInitialized();
    static bool testMode();
    static void Load(const std::string& placementId);
    static bool IsReady(const std::string& placementId);
    // `result`, when given, hears the outcome before the listeners do.
    static void Show(const std::string& placementId, std::function<void(ShowResult)> result = nullptr);
    static size_t listenerCount();
    // Child-directed treatment of every request (family mode).
    static void SetChildDirected(bool on);
    static bool childDirected();

    struct Banner {
        static void SetPosition(BannerPosition position);
        static void Show(const std::string& placementId);
        static void Hide(bool destroy = false);
        static bool visible();
    };

    static SimNetwork& network();
    static void Reset();  // tests
};

}  // namespace services::ads::vendor
