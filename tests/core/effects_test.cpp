// The small interface behaviours on the fixed clock: button breathing, pulse, eye
// blinking, scroll hints, the hand hint, the self-hiding hint and the developer test
// behaviours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/intitialize_vendor_ads.h"
#include "core/ad_test_panel.h"
#include "platform/services/ads/sdk_runner.h"
#include "platform/services/ads/sim_network.h"
#include "core/btn_anim.h"
#include "core/eye_blink_boy.h"
#include "core/eye_blink_img.h"
#include "core/hand_move.h"
#include "core/hori_scroll.h"
#include "core/indi_false.h"
#include "core/scale_effect.h"
#include "core/test_spawner.h"
#include "core/verti_scroll.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "tests/support/harness.h"

using namespace game;

using engine::GameObject;
using engine::Vector3;
using testing_support::Harness;

namespace {

// Puts behaviours on objects made by hand in an empty scene, moves the harness clock on by frames
// or seconds, and reads back the transform, renderer or active flag that the behaviour drives. The
// timing sums count 60 frames to the second. Settings go in before the clock moves, in some tests
// while the object is still inactive. The ad panel test also needs the simulated ad services,
// which it resets before and after because their settings are not part of the scene.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Register("effects.test", 1403, [](engine::Scene&) {});
        h.Load("effects.test");
    }
    Harness h;
};

// --- BtnAnim ---------------------------------------------------------------------

TEST_F(EffectsTest, BtnAnimSquashesOnceEveryNineTenthsOfASecond) {
    GameObject* btn = GameObject::Create("PlayBtn");
    // Inactive while the component is added, so val is in place before activation starts the
    // cycle.
    btn->SetActive(false);
    auto* anim = btn->AddComponent<BtnAnim>();
    anim->val = 0.2f;
    btn->SetActive(true);
    // The deepest point of each squash: the squashed axis reaches its low.
    std::vector<float> lows;
    float prev = 1, prevSlope = 0;
    for (int f = 1; f <= 4 * 60; ++f) {
        h.Frames(1);
        Vector3 s = btn->transform().localScale();
        // The resting axis stays at 1, so the smaller of the two follows the squash whichever axis
        // it is on.
        float v = std::min(s.x, s.y);
        float slope = v - prev;
        // A low shows only one frame later, when the scale stops falling, so it is dated to the
        // frame before: a turn seen at frame 13 gives 12 / 60 = 0.2 s.
        if (prevSlope < 0 && slope >= 0) lows.push_back(float(f - 1) / 60.f);
        prev = v;
        if (slope != 0) prevSlope = slope;
    }
    ASSERT_GE(lows.size(), 3u);
    // Each low is rounded to a whole frame, so a gap may be off by about one frame; 1.5 frames
    // (0.025 s) allows for that.
    for (size_t i = 1; i < lows.size(); ++i) EXPECT_NEAR(lows[i] - lows[i - 1], BtnAnim::kCycle, 1.5f / 60.f);
    EXPECT_EQ(anim->scalOrg, Vector3::one());
    // Only one axis breathes.
    Vector3 s = btn->transform().localScale();
    EXPECT_TRUE(s.x == 1 || s.y == 1);
}

TEST_F(EffectsTest, BtnAnimStopsCyclingWhenDisabled) {
    GameObject* btn = GameObject::Create("PlayBtn");
    auto* anim = btn->AddComponent<BtnAnim>();
    h.Seconds(1);
    btn->SetActive(false);
    EXPECT_FALSE(anim->KeepCycling);
    h.Seconds(1);  // the tween already under way finishes at the rest scale
    Vector3 rest = btn->transform().localScale();
    h.Seconds(2);
    EXPECT_EQ(btn->transform().localScale(), rest);
    btn->SetActive(true);
    EXPECT_TRUE(anim->KeepCycling);
}

// --- scaleEffect -----------------------------------------------------------------

TEST_F(EffectsTest, ScaleEffectPulsesForeverAndRestoresWhenDisabled) {
    GameObject* go = GameObject::Create("Pulse");
    go->transform().SetLocalScale({2, 2, 1});
    go->AddComponent<scaleEffect>();
    h.Seconds(0.5f);
    // Half a second is the low end of the pulse: x has gone from 2 to 1.95, and z from 1 all the
    // way to 0.
    EXPECT_NEAR(go->transform().localScale().x, 1.95f, 1e-3);
    EXPECT_NEAR(go->transform().localScale().z, 0, 1e-3);
    h.Seconds(0.5f);
    EXPECT_NEAR(go->transform().localScale().x, 2, 1e-3);
    // This ends at 11.25 s, a quarter into a pulse. A whole number of seconds would land on the
    // rest scale of 2 and could not tell a running pulse from a stopped one.
    h.Seconds(10.25f);
    EXPECT_LT(go->transform().localScale().x, 2 - 1e-3);  // still going
    go->SetActive(false);
    // An exact comparison of all three axes: disabling puts the starting scale back, z included,
    // at whatever point the pulse stood.
    EXPECT_EQ(go->transform().localScale(), (Vector3{2, 2, 1}));
}

// --- EyeBlinkBoy -----------------------------------------------------------------

class EyeTest : public EffectsTest {
protected:
    // The sprite is the closed lids, so in the eye tests an enabled renderer means shut eyes and a
    // disabled one means open eyes.
    void SetUp() override {
        EffectsTest::SetUp();
        eyes = GameObject::Create("CloseEye");
        sprite = eyes->AddComponent<present::SpriteRenderer>();
        sprite->SetEnabled(false);  // eyes open
    }
    // Whether the eyes were seen closed and open over `seconds`.
    std::pair<bool, bool> Watch(float seconds) {
        bool closed = false, open = false;
        for (int f = 0; f < int(seconds * 60); ++f) {
            h.Frames(1);
            (sprite->enabled() ? closed : open) = true;
        }
        // Closed comes first: {true, true} is blinking, {true, false} is shut on every frame
        // sampled.
        return {closed, open};
    }
    GameObject* eyes = nullptr;
    present::SpriteRenderer* sprite = nullptr;
};

TEST_F(EyeTest, BlinksWhileItSitsOnTheSprite) {
    auto* blink = eyes->AddComponent<EyeBlinkBoy>();
    EXPECT_TRUE(blink->EyeBool);
    EXPECT_EQ(Watch(6), std::make_pair(true, true));
}

TEST_F(EyeTest, RemovalLeavesTheEyesClosedAlsoAfterTheDelay) {
    auto* blink = eyes->AddComponent<EyeBlinkBoy>();
    h.Seconds(0.3f);  // open: the first blink comes after 0.7 s at the earliest
    ASSERT_FALSE(sprite->enabled());
    GameObject::Destroy(blink);
    h.Frames(2);  // removed at the end of the first frame, closed in the next
    EXPECT_EQ(eyes->GetComponent<EyeBlinkBoy>(), nullptr);
    EXPECT_TRUE(sprite->enabled());
    sprite->SetEnabled(false);  // something opens them within the 0.2 s
    // The removed blinker closes the eyes a second time after kEyeDelay, which undoes the
    // reopening above; 0.05 s is three frames of slack.
    h.Seconds(EyeBlinkBoy::kEyeDelay + 0.05f);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_EQ(Watch(4), std::make_pair(true, false));  // closed for good
}

TEST_F(EyeTest, ANewBlinkerAfterOpeningBlinksAgain) {
    GameObject::Destroy(eyes->AddComponent<EyeBlinkBoy>());
    h.Frames(2);
    ASSERT_TRUE(sprite->enabled());
    // Reopen at once, inside the delay of the removed blinker: it must not shut them.
    sprite->SetEnabled(false);
    eyes->AddComponent<EyeBlinkBoy>();
    // Half a second is past the old blinker's 0.2 s delay but before the new one's first blink at
    // 0.7 s, so shut eyes here could only come from the old one.
    h.Seconds(0.5f);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_EQ(Watch(6), std::make_pair(true, true));
}

TEST_F(EyeTest, DisablingTheObjectClosesTheEyes) {
    auto* blink = eyes->AddComponent<EyeBlinkBoy>();
    h.Seconds(0.3f);
    eyes->SetActive(false);
    // No frame runs between disabling and these checks: the flag and the sprite must change within
    // SetActive itself.
    EXPECT_FALSE(blink->EyeBool);
    EXPECT_TRUE(sprite->enabled());
}

TEST_F(EyeTest, LeavingTheSceneLeavesNothingBehind) {
    eyes->AddComponent<EyeBlinkBoy>();
    h.Seconds(0.3f);
    h.Load("effects.test");  // the blinker goes with its scene, its closes with it
    // Longer than the closing delay, so a close still pending for the destroyed sprite would run
    // within this second.
    h.Seconds(1);
    EXPECT_EQ(GameObject::Find("CloseEye"), nullptr);
}

// --- EyeBlinkImg -----------------------------------------------------------------

TEST_F(EffectsTest, EyeBlinkImgTogglesTheImageUntilDisabled) {
    GameObject* go = GameObject::Create("Blink");
    present::RectTransform::Of(*go);
    auto* img = go->AddComponent<present::Image>();
    go->AddComponent<EyeBlinkImg>();
    bool shown = false, hidden = false;
    for (int f = 0; f < 6 * 60; ++f) {
        h.Frames(1);
        (img->enabled() ? shown : hidden) = true;
    }
    EXPECT_TRUE(shown && hidden);
    go->SetActive(false);
    // The image may stop shown or hidden, as the last toggle left it; what counts is that it no
    // longer changes.
    bool state = img->enabled();
    h.Seconds(5);
    EXPECT_EQ(img->enabled(), state);
}

// --- scroll hints ----------------------------------------------------------------

TEST_F(EffectsTest, ScrollHintsSlideTwiceFromTheStart) {
    struct Case {
        bool horizontal;
        float duration;
        float end;  // the moving coordinate at the end: x - 150 or y + 150
    };
    // From the start at (200, 20) the ends are 200 - 150 = 50 for x and 20 + 150 = 170 for y.
    for (const Case& c : {Case{true, HoriScroll::kDuration, 50}, Case{false, VertiScroll::kDuration, 170}}) {
        SCOPED_TRACE(c.horizontal ? "HoriScroll" : "VertiScroll");
        GameObject* go = GameObject::Create("List");
        auto* rect = present::RectTransform::Of(*go);
        rect->anchoredPosition = {200, 20};
        auto moving = [&] { return c.horizontal ? rect->anchoredPosition.x : rect->anchoredPosition.y; };
        go->SetActive(false);  // set up as a scene would, then shown
        if (c.horizontal) go->AddComponent<HoriScroll>()->FinalVal = 150;
        else go->AddComponent<VertiScroll>()->FinalVal = 150;
        go->SetActive(true);
        h.Seconds(c.duration - 1.f / 60.f);
        EXPECT_NEAR(moving(), c.end, 2);  // first play almost over
        h.Frames(3);                      // second play starts again from the start
        // Two frames into the second play the list is still well away from its end; after a single
        // play the distance would be 0.
        EXPECT_GT(std::fabs(moving() - c.end), 20);
        h.Seconds(c.duration);
        EXPECT_FLOAT_EQ(moving(), c.end);
        // The other axis must keep its starting value: y stays 20 in the horizontal case, x stays
        // 200 in the vertical one.
        EXPECT_FLOAT_EQ(c.horizontal ? rect->anchoredPosition.y : rect->anchoredPosition.x,
                        c.horizontal ? 20.f : 200.f);
        h.Seconds(1);
        EXPECT_FLOAT_EQ(moving(), c.end);  // played twice only
        GameObject::Destroy(go);
        // Destruction takes effect at the end of a frame, so this one clears the list away before
        // the next case creates another of the same name.
        h.Frames(1);
    }
}

// --- handMove --------------------------------------------------------------------

TEST_F(EffectsTest, HandTurnsAtThreeDegreesPerSecondAndStartsOver) {
    GameObject* hand = GameObject::Create("Hand");
    hand->transform().SetRotation(10);
    hand->AddComponent<handMove>()->Val = {40};
    h.Seconds(2);
    // From 10 to 40 at 3 degrees per second: after 2 s that is 10 + 6 = 16.
    EXPECT_NEAR(hand->transform().rotation(), 16, 0.1f);
    h.Seconds(8);  // 30 degrees in 10 s, then again from 10
    h.Seconds(1);
    // At 11 s the hand is one second into its second turn, 10 + 3 = 13; without the restart it
    // would stand at 40 or beyond.
    EXPECT_NEAR(hand->transform().rotation(), 13, 0.1f);
}

TEST_F(EffectsTest, HandTakesTheShorterWayRound) {
    GameObject* hand = GameObject::Create("Hand");
    hand->AddComponent<handMove>()->Val = {350};
    h.Seconds(1);
    // From 0 to 350 the short way is 10 degrees backwards. The speed is still 3 degrees per
    // second, so the angle sets the time a turn takes. The remainder maps 357 to -3, so either
    // form of the angle passes.
    EXPECT_NEAR(std::remainder(hand->transform().rotation(), 360.f), -3, 0.1f);
}

// --- IndiFalse -------------------------------------------------------------------

TEST_F(EffectsTest, IndiFalseHidesItsObject1Point8SecondsAfterEachShowing) {
    GameObject* hint = GameObject::Create("Indicator");
    hint->AddComponent<IndiFalse>();
    // The checks at 1.75 s and 1.85 s stand on either side of the 1.8 s limit.
    h.Seconds(1.75f);
    EXPECT_TRUE(hint->activeSelf());
    h.Seconds(0.1f);
    EXPECT_FALSE(hint->activeSelf());
    // Shown again, hidden and shown once more: the count starts at the last showing.
    hint->SetActive(true);
    h.Seconds(1);
    hint->SetActive(false);
    hint->SetActive(true);
    // A count kept from the earlier showing would have 0.8 s left here and hide the object during
    // this wait.
    h.Seconds(1.75f);
    EXPECT_TRUE(hint->activeSelf());
    h.Seconds(0.1f);
    EXPECT_FALSE(hint->activeSelf());
}

// --- Test (spawner) --------------------------------------------------------------
// (::Test: inside a test body plain Test names the googletest base.)

TEST_F(EffectsTest, SpaceSpawnsACopyAtAnIntegerPositionForFiveSeconds) {
    auto* spawner = GameObject::Create("Test")->AddComponent<::Test>();
    spawner->testObject = [](engine::Transform* parent) { return GameObject::Create("Cube", parent); };
    // The references do not keep the copies alive: they turn false once a copy is destroyed, which
    // the checks at the end rely on.
    std::vector<engine::Ref<GameObject>> copies;
    for (int i = 0; i < 40; ++i) copies.push_back(spawner->Spawn());
    for (auto& ref : copies) {
        Vector3 p = ref->transform().position();
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_EQ(p.y, std::floor(p.y));
        EXPECT_EQ(p.z, std::floor(p.z));
        // The upper bounds are exclusive: x runs from -20 to 19, y from -15 to 14 and z from 0 to
        // 29.
        EXPECT_TRUE(p.x >= -20 && p.x < 20 && p.y >= -15 && p.y < 15 && p.z >= 0 && p.z < 30)
            << p.x << " " << p.y << " " << p.z;
        EXPECT_EQ(ref->transform().rotation(), 0);
    }
    ::Test::PressSpace();
    // The press is acted on in the spawner's next frame, so the spawner must live through this one
    // before it is destroyed.
    h.Frames(1);
    GameObject* pressed = GameObject::Find("Cube");
    ASSERT_NE(pressed, nullptr);
    GameObject::Destroy(&spawner->gameObject());  // the copies go on their own
    h.Seconds(::Test::kLifetime - 0.2f);
    EXPECT_TRUE(std::all_of(copies.begin(), copies.end(), [](auto& r) { return bool(r); }));
    // The waits now add up to 5.1 s after the key press, just over the five-second lifetime, so
    // the copy made last is due as well.
    h.Seconds(0.3f);
    EXPECT_TRUE(std::none_of(copies.begin(), copies.end(), [](auto& r) { return bool(r); }));
    // Looks up by name because the copy made by the key press is not in the list.
    EXPECT_EQ(GameObject::Find("Cube"), nullptr);
}

// --- test (ad panel) -------------------------------------------------------------

TEST_F(EffectsTest, VendorRewardedLogsTheResult) {
    namespace ads = services::ads;
    ads::ResetSimulatedSdks();
    GameObject* services = GameObject::Create("AdsManager");
    services->AddComponent<ads::SdkRunner>();
    auto* vendor = services->AddComponent<game::IntitializeVendorAds>();
    auto* panel = GameObject::Create("AdTest")->AddComponent<test>();
    struct Case {
        const char* viewer;
        // With 0 there is no video to show, and none of the three lines is expected; with 1 there
        // is one, and the viewer decides the result.
        float fill;
        const char* line;  // nullptr: none of the three
    };
    bool started = false;
    for (const Case& c : {Case{"watches", 0, nullptr}, Case{"watches", 1, "Ad Finished. Rewarding player..."},
                          Case{"skips", 1, "Ad Skipped"}}) {
        ads::Viewer viewer{};
        ASSERT_TRUE(ads::ParseViewer(c.viewer, viewer));
        // Set before the request below, so that the video asked for in this round follows this
        // case.
        ads::SimNetwork::SetOverride("vendor", c.fill, viewer);
        if (!started) vendor->CallAds();
        else vendor->HasRewardedVideoAd();  // asks for the next video
        started = true;
        h.Seconds(1.5f);
        // Cleared after the request and just before showing, so the counts cover this one showing
        // and not the earlier rounds.
        engine::Log::ClearHistory();
        panel->ShowRewardedAd();
        h.Seconds(8);
        const auto& lines = engine::Log::History();
        // All three lines are counted in every case: the expected one exactly once, the others not
        // at all, so a wrong or repeated result fails.
        for (const char* l : {"Ad failed", "Ad Skipped", "Ad Finished. Rewarding player..."})
            EXPECT_EQ(std::count(lines.begin(), lines.end(), l), c.line && std::string(c.line) == l ? 1 : 0)
                << c.viewer << ": " << l;
    }
    ads::ResetSimulatedSdks();
}

TEST_F(EffectsTest, TestInterstitialTogglesTheCaller) {
    auto* panel = GameObject::Create("AdTest")->AddComponent<test>();
    GameObject* caller = GameObject::Create("InterstitialCaller");
    caller->SetActive(false);
    panel->adCaller = caller;
    // The call flips the state the caller is in: inactive to active here, and back again on the
    // second call.
    panel->TestInterstitial();
    EXPECT_TRUE(caller->activeSelf());
    panel->TestInterstitial();
    EXPECT_FALSE(caller->activeSelf());
    panel->adCaller = nullptr;
    panel->TestInterstitial();  // nothing set: nothing happens
}

}  // namespace
