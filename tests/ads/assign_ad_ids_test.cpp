// The ad settings hub: settings as defaults, stored keys winning, the banner facade
// over the AdMob adapter, the guarded creation and the store page it builds.
#include "ads/assign_ad_ids.h"

#include "platform/store/prefs.h"
#include "tests/ads/ads_fixture.h"

namespace {

using ads_test::AdsTest;
using game::AssignAdIds;
using game::BannerType;
using game::IntitializeAdmobAds;
using game::ShowBannerEnum;
using store::Prefs;

// Fixture for the hub tests. Its helpers read the hub, the banner view and the request list from
// static members at each call, so a test can destroy and rebuild the services and keep using them.
class Hub : public AdsTest {
protected:
    // Looks the instance up anew on each call and keeps no pointer. The services have to be
    // started first, as the tests use the result without a check.
    AssignAdIds* hub() { return AssignAdIds::instance.Get(); }
    // Services started and AdMob up (its start-up answers after 0.3 s).
    void StartedAdMob() {
        // Half a second is more than the 0.3 s start-up, so the adapter reports itself initialized
        // before the helper returns.
        StartServices();
        h.Seconds(0.5f);
        ASSERT_TRUE(IntitializeAdmobAds::_instance->IsInitialized);
    }
    // Counts banner requests made to the SDK, not banners on screen. A banner that was requested
    // twice and shown once would still give 2.
    int banners() const {
        int n = 0;
        for (auto& r : services::ads::admob::MobileAds::requests())
            n += r.kind == services::ads::AdKind::Banner;
        return n;
    }
};

// Each case fills the store first and adds the component second. The value is read right after
// AddComponent, with no frame in between, so the hub must have taken over stored keys by then.
TEST_F(Hub, StoredKeysWinOverTheSettingsAtCreation) {
    struct Case {
        const char* key;
        const char* stored;  // nullptr: the store is empty
        // Lambdas without captures convert to this function pointer, so strings, enum values and
        // the static _lovinid can all be compared as text.
        std::string (*read)(const AssignAdIds&);
        const char* expected;
    };
    // The first three rows leave the store empty and expect the settings' own values. The others
    // store one key and expect it to win, as with banner_type stored as 2 and read back as "2"
    // where the settings have no say.
    const Case cases[] = {
        {nullptr, nullptr, [](const AssignAdIds& a) { return a.admobBanner; }, "ADMOB-BANNER-ID-111"},
        {nullptr, nullptr, [](const AssignAdIds&) { return AssignAdIds::_lovinid; }, "LOVIN-SDK-KEY-666"},
        {nullptr, nullptr, [](const AssignAdIds& a) { return std::to_string(int(a.showBanner)); }, "1"},
        {"admobBanner", "STORED-BANNER", [](const AssignAdIds& a) { return a.admobBanner; }, "STORED-BANNER"},
        {"admobRewarded", "STORED-REWARD", [](const AssignAdIds& a) { return a.admobRewarded; }, "STORED-REWARD"},
        {"LovinID", "STORED-LOVIN", [](const AssignAdIds&) { return AssignAdIds::_lovinid; }, "STORED-LOVIN"},
        {"show_banner", "0", [](const AssignAdIds& a) { return std::to_string(int(a.showBanner)); }, "0"},
        {"banner_type", "2", [](const AssignAdIds& a) { return std::to_string(int(a.bannerType)); }, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "empty store");
        // Without this the key stored by the previous row would still win in the next one.
        Prefs::DeleteAll();
        if (c.key) {
            std::string k = c.key;
            // These two keys are stored as integers and the rest as strings, so the test has to
            // write each with the matching setter.
            if (k == "show_banner" || k == "banner_type") Prefs::SetInt(k, std::stoi(c.stored));
            else Prefs::SetString(k, c.stored);
        }
        auto* g = engine::GameObject::Create("AdsManager");
        auto* a = g->AddComponent<AssignAdIds>();
        EXPECT_EQ(c.read(*a), c.expected);
        // The destroyed hub needs a frame to go. If it were still the instance, the next row's hub
        // would count as a second one and remove itself.
        engine::GameObject::Destroy(g);
        h.Frames(1);
    }
}

// The switch changes what both calls mean. When it is on, ShowBanner creates or shows and
// HideBanner only hides; when it is off, either call ends with no banner at all.
TEST_F(Hub, BannerSwitchDecidesWhatShowAndHideDo) {
    struct Case {
        int stored;          // "show_banner"
        bool bannerFirst;    // a banner exists before the call (ShowMyBanner ignores the switch)
        bool callShow;       // ShowBanner, else HideBanner
        // A hidden banner still exists but is not visible, while a destroyed one is neither. The
        // two flags tell these outcomes apart.
        bool exists, visible;
    };
    const Case cases[] = {
        {1, false, true, true, true},    // on, none yet: one is requested and shows once loaded
        {0, false, true, false, false},  // off: never created
        {1, true, false, true, false},   // on: HideBanner hides
        {0, true, false, false, false},  // off: HideBanner destroys
        {0, true, true, false, false},   // off: ShowBanner destroys the one that exists
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "show_banner " << c.stored << (c.callShow ? " ShowBanner" : " HideBanner")
                                        << (c.bannerFirst ? " with a banner" : ""));
        // Stored before the services start, because the hub reads the switch when it is created.
        Prefs::SetInt("show_banner", c.stored);
        StartedAdMob();
        // Removes a banner that the test did not ask for, so that each row starts from the state
        // in its bannerFirst column.
        if (auto* b = IntitializeAdmobAds::bannerView.Get()) b->Destroy();  // the adapter's own sequence
        h.Frames(1);
        if (c.bannerFirst) {
            // ShowMyBanner creates a banner even when the switch is off, which is the only way to
            // set up the last two rows. The second that follows lets it load.
            hub()->ShowMyBanner();
            h.Seconds(1);
            ASSERT_TRUE(IntitializeAdmobAds::bannerView);
        }
        if (c.callShow) hub()->ShowBanner();
        else hub()->HideBanner();
        // Gives a requested banner time to load, since it becomes visible only then.
        h.Seconds(0.7f);
        auto* b = IntitializeAdmobAds::bannerView.Get();
        EXPECT_EQ(bool(b), c.exists);
        // The null test comes first, so a missing banner counts as not visible and is never
        // dereferenced.
        EXPECT_EQ(b && b->visible(), c.visible);
        // The hub must be gone before the next row, because the prefab builds nothing while one
        // lives. The banner is destroyed separately, and the static SDK state is reset last.
        engine::GameObject::Destroy(services);
        if (b) b->Destroy();
        h.Frames(1);
        ads_test::ResetAdServices();
    }
}

TEST_F(Hub, ShowBannerBeforeAdMobStartedWaitsForTheAdaptersSequence) {
    StartServices();
    hub()->ShowBanner();  // AdMob has not answered its start-up yet
    h.Frames(2);
    EXPECT_FALSE(IntitializeAdmobAds::bannerView);
    // No view alone could mean that a request is still under way. A count of zero shows that
    // nothing was sent to the SDK before it had started.
    EXPECT_EQ(banners(), 0);
    h.Seconds(2.5f);  // start-up, then the banner sequence's one-second step, then the load
    auto* b = IntitializeAdmobAds::bannerView.Get();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->visible());
}

// The second call comes before any frame has run, so the first banner cannot have loaded yet. The
// adapter must recognise the pending banner and not request another.
TEST_F(Hub, TwoShowsBeforeTheLoadGiveOneBanner) {
    StartedAdMob();
    hub()->ShowBanner();
    hub()->ShowBanner();
    h.Seconds(3);  // the adapter's own sequence finds the banner too
    EXPECT_EQ(banners(), 1);
    // Strips are counted apart from requests, so a second strip object drawn for the same request
    // would also be noticed.
    int strips = 0;
    for (auto* t : h.engine().survivors().roots()) strips += t->gameObject().name() == "AdBanner";
    EXPECT_EQ(strips, 1);
}

TEST_F(Hub, OperationsOnADestroyedBannerAreHarmless) {
    StartedAdMob();
    hub()->ShowBanner();
    h.Seconds(1);
    // The next two calls follow in the same frame, so they meet a banner whose destruction has
    // only just been asked for. The calls after the frames cover the case where it is fully gone.
    hub()->DestoryBanner();
    hub()->HideBanner();
    hub()->DestoryBanner();
    h.Frames(2);
    EXPECT_FALSE(IntitializeAdmobAds::bannerView);
    hub()->HideBanner();  // nothing there: nothing happens
    EXPECT_FALSE(IntitializeAdmobAds::bannerView);
}

TEST_F(Hub, StorePageCarriesTheEncodedPackageIdentifier) {
    StartServices();
    // The fixture's package identifier contains a space, which must reach the link as %20.
    EXPECT_EQ(hub()->rates_us, "https://play.google.com/store/apps/details?id=com.example.makeover%20game");
    EXPECT_TRUE(services::Device::screenAwake());
}

TEST_F(Hub, ASecondHubRemovesItselfAndTheFirstStays) {
    StartServices();
    AssignAdIds* first = hub();
    // Adding the component to a second object while the first hub lives is the duplicate case. The
    // copy has to give way, since other code reaches the hub through the static instance.
    auto* copy = engine::GameObject::Create("AdsManager")->AddComponent<AssignAdIds>();
    // A Ref turns false once its object is destroyed, so it can be tested after the frame, where a
    // plain pointer could not.
    engine::Ref<engine::GameObject> copyObject = &copy->gameObject();
    h.Frames(1);
    EXPECT_EQ(hub(), first);
    EXPECT_FALSE(copyObject);
    EXPECT_EQ(scenes::BuildServices(), nullptr) << "the prefab builds nothing while a hub lives";
}

// Empties the package identifier in the settings, which makes the step that builds the store page
// fail.
class HubWithoutPackage : public AdsTest {
    std::string settingsText() const override { return ads_test::SettingsWith("com.example.makeover game", ""); }
};

TEST_F(HubWithoutPackage, AFailingStepIsReportedAndSkipsTheRest) {
    // The report count is static and may already be above zero from earlier tests, so only the
    // difference is checked.
    int before = game::GeneralScript::reportCount();
    StartServices();
    EXPECT_EQ(game::GeneralScript::reportCount(), before + 1);
    // The failure is contained: the hub stays registered and rates_us stays empty. StartDate in
    // the store shows that the work done before the failing step is kept.
    EXPECT_TRUE(AssignAdIds::instance);
    EXPECT_TRUE(AssignAdIds::instance->rates_us.empty());
    EXPECT_TRUE(store::Prefs::HasKey("StartDate")) << "the steps before the failing one ran";
}

}  // namespace
