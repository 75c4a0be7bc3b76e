// The loading screen: the bar's own pace (at least 100 steps of 0.022 s real time),
// the 3-s pause, the prompt and the 10-s game-time auto-continue, the banner, and the
// cross-promotion mode that leaves everything alone.
#include "core/loading_handeler.h"

#include <string>

#include "ads/assign_ad_ids.h"
#include "platform/engine/time.h"
#include "platform/engine/scene_manager.h"
#include "tests/core/flow_fixture.h"

using namespace game;

namespace {

using engine::GameObject;
using flow_test::FlowFixture;

// A small hand-built loading scene is run frame by frame until its prompt appears, then left by a
// click or by waiting. ScreenSetup carries a test's options to BuildScreen through the global
// setup, so Open has to store them before it loads the scene. RunUntilPrompt watches the bar and
// notes when it fills, which lets tests measure the pause after it. Real and game time are kept
// apart, since the bar and pause follow the first and the auto-continue the second.
struct ScreenSetup {
    bool crossPromotion = false;
    ShowBannerEnum banner = ShowBannerEnum::showBanner;
    SceneUnlocking unlocking = SceneUnlocking::FromSceneString;
};
// Global because a registered scene builder receives only the Scene; the fixture's constructor
// resets it so options do not leak into the next test.
ScreenSetup setup;

void BuildScreen(engine::Scene&) {
    auto* ads = GameObject::Create("AdsManager")->AddComponent<AssignAdIds>();
    ads->showBanner = setup.banner;
    // Starts as true, so a later false shows that the loading screen itself hid the banner.
    ads->bannerRequested = true;
    auto* bar = GameObject::Create("Slider")->AddComponent<present::Image>();
    bar->fillAmount = 0.5f;  // the normal mode empties it at start
    auto* text = GameObject::Create("SliderText")->AddComponent<present::Text>();
    text->text = "as set";
    GameObject* indicator = GameObject::Create("Indicator");
    GameObject* prompt = GameObject::Create("Prompt");
    prompt->SetActive(false);
    GameObject* screen = GameObject::Create("Screen");
    auto* button = screen->AddComponent<present::Button>();
    auto* loader = screen->AddComponent<LoadingHandeler>();
    loader->IsForCrossPromotion = setup.crossPromotion;
    loader->sceneUnloking = setup.unlocking;
    // Name and index point at different scenes, so the scene that opens tells which of the two the
    // unlocking mode used.
    loader->sceneName = "loading.target";
    loader->sceneIndex = engine::SceneManager::BuildIndexOf("0.Mainmenu");
    loader->slider = bar;
    loader->sliderText = text;
    loader->loadingIndicator = indicator;
    loader->tapPrompt = prompt;
    engine::Ref<LoadingHandeler> ref = loader;
    button->onClick.AddListener([ref] { ref->LoadNextScene(); });
}

class Loading : public FlowFixture {
protected:
    Loading() {
        engine::SceneManager::Register("loading.test", 901, BuildScreen);
        engine::SceneManager::Register("loading.target", 902, [](engine::Scene&) { GameObject::Create("Target"); });
        setup = {};
    }
    void Open(const ScreenSetup& s) {
        // Must precede the load, which runs BuildScreen and reads these options; the frame
        // afterwards lets the loader start.
        setup = s;
        h.Load("loading.test");
        h.Frames(1);
    }
    present::Image* bar() const { return Get<present::Image>("Slider"); }
    present::Text* text() const { return Get<present::Text>("SliderText"); }
    present::Button* button() const { return Get<present::Button>("Screen"); }
    AssignAdIds* ads() const { return AssignAdIds::instance.Get(); }

    // Steps frames until the prompt shows; returns the bar steps seen and the real
    // time at which the bar became full.
    int RunUntilPrompt(double& fullAt) {
        // Counts frames in which the fill changed, so several changes within one frame would count
        // once and the result can only be too low.
        int steps = 0;
        float last = bar()->fillAmount;
        // Stays at -1 if the bar never fills; otherwise it keeps the first full moment, not later
        // ones.
        fullAt = -1;
        // The cap of 3600 frames ends the loop if the prompt never comes, so callers that rely on
        // the prompt assert it themselves.
        for (int frame = 0; frame < 60 * 60 && !Active("Prompt"); ++frame) {
            EXPECT_FALSE(button()->interactable) << "the button waits for the prompt";
            h.Frames(1);
            // Once the loading scene has been left, bar() has nothing to find, so the loop must
            // end before the fill is read.
            if (!Active("Screen")) break;
            float fill = bar()->fillAmount;
            if (fill != last) ++steps, last = fill;
            EXPECT_LE(fill, 1.f);
            // The percentage is cut off, not rounded: a fill of 0.375 reads "37%".
            EXPECT_EQ(text()->text, std::to_string(int(fill * 100)) + "%");
            if (fill >= 1 && fullAt < 0) fullAt = engine::Time::unscaledTime;
        }
        return steps;
    }
};

TEST_F(Loading, TheBarTakesAtLeastAHundredStepsThenThreeSecondsPassBeforeThePrompt) {
    Open({});
    EXPECT_FALSE(ads()->bannerRequested) << "hidden while the loading screen is up";
    double fullAt = 0;
    int steps = RunUntilPrompt(fullAt);
    ASSERT_TRUE(Active("Prompt"));
    EXPECT_GE(steps, 100);
    EXPECT_EQ(text()->text, "100%");
    EXPECT_GE(engine::Time::unscaledTime - fullAt, 3.0);
    // The extra 0.1 s allows for the pause ending on a frame boundary.
    EXPECT_LT(engine::Time::unscaledTime - fullAt, 3.1);
    EXPECT_TRUE(button()->interactable);
    EXPECT_FALSE(Active("Indicator"));
    EXPECT_EQ(Scene(), "loading.test") << "held back until continuing";
}

TEST_F(Loading, ATapAfterThePromptContinuesAndShowsTheBanner) {
    Open({});
    button()->Click();
    h.Frames(3);
    EXPECT_EQ(Scene(), "loading.test") << "the button does nothing before the prompt";
    double fullAt = 0;
    RunUntilPrompt(fullAt);
    button()->Click();
    h.Frames(2);
    EXPECT_EQ(Scene(), "loading.target");
    EXPECT_TRUE(ads()->bannerRequested);
}

TEST_F(Loading, WithoutATapItContinuesTenSecondsAfterThePrompt) {
    Open({.banner = ShowBannerEnum::hideBanner});
    double fullAt = 0;
    RunUntilPrompt(fullAt);
    // 9.9 s and then 0.2 s more put the 10-s limit between the two checks.
    h.Seconds(9.9f);
    EXPECT_EQ(Scene(), "loading.test");
    h.Seconds(0.2f);
    EXPECT_EQ(Scene(), "loading.target");
    EXPECT_FALSE(ads()->bannerRequested) << "the banner setting says hide";
}

TEST_F(Loading, AtTimeScaleZeroTheBarAndPauseRunButTheTenSecondsStandStill) {
    Open({});
    // Zero scale stops game time while unscaledTime runs on, which RunUntilPrompt relies on to
    // record the full bar.
    engine::Time::timeScale = 0;
    double fullAt = 0;
    int steps = RunUntilPrompt(fullAt);
    ASSERT_TRUE(Active("Prompt")) << "real-time waits go on";
    EXPECT_GE(steps, 100);
    h.Seconds(30);
    EXPECT_EQ(Scene(), "loading.test") << "the game-time wait stands still";
    engine::Time::timeScale = 1;
    // Nearly the whole ten seconds are still needed here, which shows that none of the 30 s at
    // scale zero were counted.
    h.Seconds(9.9f);
    EXPECT_EQ(Scene(), "loading.test");
    h.Seconds(0.2f);
    EXPECT_EQ(Scene(), "loading.target");
}

TEST_F(Loading, ATargetByBuildIndexLoadsThatScene) {
    Open({.unlocking = SceneUnlocking::FromSceneIndex});
    double fullAt = 0;
    RunUntilPrompt(fullAt);
    button()->Click();
    h.Frames(2);
    EXPECT_EQ(Scene(), "0.Mainmenu");
}

TEST_F(Loading, CrossPromotionModeOnlyHidesTheBanner) {
    Open({.crossPromotion = true});
    // A normal run needs at least 100 x 0.022 = 2.2 s for the bar, then 3 s and 10 s, or 15.2 s;
    // 20 s gives a wrongly started one time to show.
    h.Seconds(20);
    EXPECT_EQ(Scene(), "loading.test");
    EXPECT_FALSE(ads()->bannerRequested);
    // This fill and the text below are BuildScreen's starting values, so a loader that touched
    // either would be noticed.
    EXPECT_FLOAT_EQ(bar()->fillAmount, 0.5f);
    EXPECT_EQ(text()->text, "as set");
    EXPECT_TRUE(button()->interactable);
    EXPECT_FALSE(Active("Prompt"));
    EXPECT_TRUE(Active("Indicator"));
}

}  // namespace
