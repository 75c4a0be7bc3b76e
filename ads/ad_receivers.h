// Where ad outcomes go: the scene objects the unlocking components register as the
// receivers of "VideoWatches" / "RewardedVideoFailed" (WatchRewardedVideoAd's
// callBackObject) and of "AdWatched" (InterstitialBasedItemsUnlocking's
// callBackObjectForInter). Handles: a receiver that is gone gets nothing.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace game {

struct AdReceivers {
    static inline engine::Ref<engine::GameObject> callBackObject;
    static inline engine::Ref<engine::GameObject> callBackObjectForInter;

    static void ToRewarded(std::string_view message) { engine::SendMessage(callBackObject, message); }
    static void ToInterstitial(std::string_view message) { engine::SendMessage(callBackObjectForInter, message); }
};

}  // namespace game
