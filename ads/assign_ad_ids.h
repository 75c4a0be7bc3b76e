// The ad settings hub: the ad identifiers and keys, the banner switch and kind, the
// addresses of the developer page, privacy policy, store page and promotion
// descriptors, the share text and the testing switches. The fields start from the
// settings file (they are the values "set in the scene"); at creation the six
// configuration keys of the preference store, when present, win over them.
//
// Creation: `instance`, then in one guard (a failure goes to GeneralScript and skips
// the rest): keep the screen awake, survive scene loads, read the stored keys, send the
// retention event, build `rates_us` (the store page with `id` = the package
// identifier, encoded). A second hub created while one lives destroys its own object.
//
// The banner facade works on the AdMob adapter's banner handle; every operation is
// harmless when the adapter or the banner is gone.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/services/clock.h"

namespace game {

enum class BannerType { Simple_Banner = 1, Smart_Banner = 2 };
enum class ShowBannerEnum { hideBanner = 0, showBanner = 1 };

class AssignAdIds : public engine::Component {
public:
    static engine::Ref<AssignAdIds> instance;
    static std::string _lovinid;

    bool TestingInEditor = false;
    bool IsForFamily = false;
    bool IsTestModeForVendorAds = false;
    bool familyMode = false;  // ours: child-directed everywhere, no AppLovin, no early interstitial
    engine::Ref<engine::GameObject> adCaller;
    std::string admobBanner, admobInterstial, admobRewarded;
    int adsPosition = 1;  // the SDK's codes: 0 top, 1 bottom, 2..5 corners, 6 centre
    BannerType bannerType = BannerType::Simple_Banner;
    ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
    bool wantToSkipFirstAd = false;
    std::string vendorId, LovinID, ironSourceID;
    std::string moreGames, privacypolicy, rates_us, nativeAdsLink, loadingScreenLink, gifAdsDropboxLink;
    std::string textToShare;
    services::Clock::TimePoint oldDate, currentDate;
    // What the game last asked of the banner (shown after ShowBanner with the switch
    // on, hidden after HideBanner), whether or not a banner has loaded.
    bool bannerRequested = false;

    AssignAdIds();  // fields from the settings file

    void Awake() override;

    void ShowMyBanner();
    void ShowBanner();
    void HideBanner();
    void DestoryBanner();
    void RequestBanner();
    void CallInterstitialAd(int adspref, bool oneToOne);

    void SendRetentionAnalytics();
    void SendAnalytics(std::string_view eventName, std::string_view callingFrom, std::string_view anyValue);
    void SendAnalytics(std::string_view eventName);

    // Calls made when no hub exists are ignored.
    static void ShowBannerIfAny();
    static void HideBannerIfAny();

    static std::string StorePageFor(std::string_view storePage, std::string_view packageId);
};

}  // namespace game
