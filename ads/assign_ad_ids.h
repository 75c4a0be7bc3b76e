// The ad settings hub. Its object survives every scene load; game scenes ask it to
// show or hide the banner around scene changes. Until the ad networks are wired in,
// the banner operations only record what was asked.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace game {

enum class ShowBannerEnum { hideBanner = 0, showBanner = 1 };

class AssignAdIds : public engine::Component {
public:
    static engine::Ref<AssignAdIds> instance;

    ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
    bool bannerVisible = false;

    void Awake() override;
    void ShowBanner();
    void HideBanner();

    // Calls made when no hub exists in the running scenes are ignored.
    static void ShowBannerIfAny();
    static void HideBannerIfAny();
};

}  // namespace game
