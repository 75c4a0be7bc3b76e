// The IronSource adapter: starts the SDK when its scene starts (integration check,
// init with the hub's key, first interstitial load), logs each of the SDK's fifteen
// notifications, delivers "VideoWatches" on a reward and "AdWatched" when an
// interstitial closes (then loads the next). Its handlers are connected while it is
// enabled and disconnected when it is disabled or destroyed, so enabling it twice
// never doubles a reward.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/services/ads/ironsource_sdk.h"

namespace game {

class InitializeIronSource : public engine::Component {
public:
    static engine::Ref<InitializeIronSource> instance;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void StartIronSource();
    bool HasIronSourceRewarded();
    void ShowIronRewarded();
    bool HasIronSourceInter();
    void LoadIronInter();
    void ShowIronInter();

private:
    std::vector<services::ads::Connection> connections_;
    bool rewardPending_ = false;
};

}  // namespace game
