#include "ads/assign_ad_ids.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace game {

engine::Ref<AssignAdIds> AssignAdIds::instance;

void AssignAdIds::Awake() {
    if (instance && instance.Get() != this) {
        // One hub for the whole run: a second copy from a reloaded scene steps aside.
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void AssignAdIds::ShowBanner() {
    if (showBanner != ShowBannerEnum::showBanner) return;
    bannerVisible = true;
    engine::Log::Debug("Ads: banner shown");
}

void AssignAdIds::HideBanner() {
    bannerVisible = false;
    engine::Log::Debug("Ads: banner hidden");
}

void AssignAdIds::ShowBannerIfAny() {
    if (auto* hub = instance.Get()) hub->ShowBanner();
}

void AssignAdIds::HideBannerIfAny() {
    if (auto* hub = instance.Get()) hub->HideBanner();
}

}  // namespace game
