// The AdMob SDK stand-in: start-up with a completion callback, the banner view, the
// interstitial and the single rewarded-video object, each with the SDK's handler
// lists. Every answer arrives through the SDK queue, a frame or more after its cause.
// Requests are recorded (kind and child-directed tag) so tests can see what was asked.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/services/ads/sdk_events.h"
#include "platform/services/ads/sim_network.h"

namespace services::ads::admob {

struct AdRequest {
    bool childDirected = false;  // tagged for child-directed treatment
};

struct RecordedRequest {
    AdKind kind;
    bool childDirected;
};

enum class AdSize { Banner, SmartBanner };

class MobileAds {
public:
    // Starts the SDK; `onInit` runs through the queue once it has started.
    static void Initialize(std::function<void()> onInit);
    static bool initialized();
    static SimNetwork& network();
    static const std::vector<RecordedRequest>& requests();
    static void Reset();  // tests
    static void Record(AdKind kind, const AdRequest& r);
};

// The banner: a strip object in the survivors scene; destroying it destroys the object,
// so every handle to it reads empty afterwards.
class BannerView : public engine::Component {
public:
    static BannerView* Create(const std::string& adUnitId, AdSize size, int position);

    Signal<> OnAdLoaded;
    Signal<const std::string&> OnAdFailedToLoad;
    Signal<> OnAdOpening;
    Signal<> OnAdClosed;
    Signal<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool loaded() const { return loaded_; }
    bool shown() const { return shown_; }
    bool visible() const;

private:
    void Apply();
    bool loaded_ = false;
    bool shown_ = true;  // a loaded banner shows unless hidden
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    static std::shared_ptr<InterstitialAd> Create(const std::string& adUnitId);
    static int live();  // interstitial objects alive (benchmarks)
    ~InterstitialAd();

    Signal<> OnAdLoaded;
    Signal<const std::string&> OnAdFailedToLoad;
    Signal<> OnAdOpening;
    Signal<> OnAdClosed;
    Signal<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    // Shows it when loaded; otherwise the SDK ignores the call (logged).
    void Show();
    void Destroy();

private:
    InterstitialAd() = default;
    bool loaded_ = false;
    bool destroyed_ = false;
};

struct Reward {
    std::string type;
    double amount = 0;
};

class RewardBasedVideoAd {
public:
    static RewardBasedVideoAd& Instance();

    Signal<> OnAdLoaded;
    Signal<const std::string&> OnAdFailedToLoad;
    Signal<> OnAdOpening;
    Signal<> OnAdStarted;
    Signal<const Reward&> OnAdRewarded;
    Signal<> OnAdClosed;
    Signal<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const { return loaded_; }
    void Show();
    // Handlers connected to the seven lists (tests and benchmarks).
    size_t handlerCount() const;
    void Reset();

private:
    bool loaded_ = false;
    bool loading_ = false;
    int generation_ = 0;  // a reset drops answers still on their way
};

}  // namespace services::ads::admob
