// The main menu: the privacy popup on a fresh install (and never again once accepted
// or visited), the sound toggle, the popups' growth, Play and the dance loop.
#include "core/main_obj.h"

#include "core/main_panel_enable.h"
#include "core/sound_manager_obj.h"
#include "core/sound_switch.h"
#include "platform/present/animator/animator.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/ui/toast.h"
#include "platform/store/prefs.h"

#include <cstdlib>
#include <string>
#include "tests/core/flow_fixture.h"

using namespace game;

namespace {

using flow_test::FlowFixture;

class MainMenu : public FlowFixture {
protected:
    void Open() {
        h.Load("0.Mainmenu");
        h.Frames(2);
    }
    MainObj* menu() const { return Get<MainObj>("MainMenu"); }
};

class PrivacyPopup : public MainMenu, public ::testing::WithParamInterface<const char*> {};

TEST_P(PrivacyPopup, GreetsAFreshInstallAndNeverComesBackOnceAnswered) {
    Open();
    ASSERT_TRUE(Active("PrivacyPolicy"));
    EXPECT_TRUE(Active("MainPanel"));
    Tap(GetParam());
    EXPECT_FALSE(Active("PrivacyPolicy"));
    EXPECT_FALSE(Active("MainPanel"));
    EXPECT_EQ(store::Prefs::GetInt(MainObj::kPrivacyLock), 1);

    h.ReopenStore();  // an app restart
    Open();
    EXPECT_FALSE(Active("PrivacyPolicy")) << "never again by itself";
    EXPECT_FALSE(Active("MainPanel"));
}

INSTANTIATE_TEST_SUITE_P(AcceptOrVisit, PrivacyPopup, ::testing::Values("Accept", "VisitSite"));

TEST_F(MainMenu, VisitingOpensThePrivacyAddressFromTheSettings) {
    Open();
    Tap("VisitSite");
    ASSERT_EQ(services::Device::openedUrls().size(), 1u);
    EXPECT_EQ(services::Device::openedUrls()[0].rfind("https://", 0), 0u);
}

// A windowed run where no browser can be started: "Read it" says so.
TEST_F(MainMenu, ReadingThePolicyWithoutABrowserSaysSo) {
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent-for-this-test", 1);
    services::Device::SetHeadless(false);
    Open();
    Tap("VisitSite");
    services::Device::SetHeadless(true);
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(present::Toast::visible());
    EXPECT_NE(present::Toast::lastText().find("browser"), std::string::npos);
    EXPECT_EQ(store::Prefs::GetInt(MainObj::kPrivacyLock), 1);
}

TEST_F(MainMenu, TheSoundToggleSwapsTheSpriteAndTheListenerVolume) {
    store::Prefs::SetInt(MainObj::kPrivacyLock, 1);
    Open();
    MainObj* m = menu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->SoundBtn->sprite.texture, m->SOundOn.texture);
    Tap("SoundControl");
    EXPECT_EQ(present::AudioListener::volume(), 0.f);
    EXPECT_EQ(m->SoundBtn->sprite.texture, m->SoundOff.texture);

    // The volume holds for the run: the next menu opens showing sound off.
    Open();
    m = menu();
    EXPECT_EQ(m->SoundBtn->sprite.texture, m->SoundOff.texture);
    Tap("SoundControl");
    EXPECT_EQ(present::AudioListener::volume(), 1.f);
    EXPECT_EQ(m->SoundBtn->sprite.texture, m->SOundOn.texture);
}

// The switch outlives the run: after a restart (the listener back at full volume, as
// a new process has it) the menu opens silent, showing sound off.
TEST_F(MainMenu, TheSoundSwitchIsRememberedAcrossRestarts) {
    store::Prefs::SetInt(MainObj::kPrivacyLock, 1);
    Open();
    Tap("SoundControl");
    EXPECT_EQ(store::Prefs::GetInt(sound_switch::kKey, 1), 0);

    h.ReopenStore();
    present::AudioListener::SetVolume(1);
    Open();
    EXPECT_EQ(present::AudioListener::volume(), 0.f);
    EXPECT_EQ(menu()->SoundBtn->sprite.texture, menu()->SoundOff.texture);
    Tap("SoundControl");
    EXPECT_EQ(store::Prefs::GetInt(sound_switch::kKey, 0), 1);
    EXPECT_EQ(present::AudioListener::volume(), 1.f);
}

// The gentle loop plays under the menu, the selection and the hubs as the sound
// service's looping main sound, and not in the activities.
TEST_F(FlowFixture, TheBackgroundLoopPlaysUnderTheMenuSelectionAndHubsOnly) {
    store::Prefs::SetInt(MainObj::kPrivacyLock, 1);
    struct Case {
        const char* scene;
        bool music;
    };
    for (const Case& c : {Case{"0.Mainmenu", true}, Case{"1.CharacterSelection", true},
                          Case{"2.FemaleSelection", true}, Case{"2.MaleSelection", true},
                          Case{"3.FemaleSPA", false}}) {
        SCOPED_TRACE(c.scene);
        h.Load(c.scene);
        h.Frames(3);
        auto* sm = SoundManagerObj::instance.Get();
        ASSERT_NE(sm, nullptr);
        bool looping = false;
        for (const auto& s : sm->A_Source->sounding())
            if (s.clip == "music" && s.loops && !s.oneShot) looping = true;
        EXPECT_EQ(looping, c.music);
    }
}

TEST_F(MainMenu, PopupsGrowOverTheBackdropAndSnapBackWhenClosed) {
    store::Prefs::SetInt(MainObj::kPrivacyLock, 1);
    Open();
    EXPECT_FALSE(Active("MainPanel"));
    Tap("RAteBtn");
    ASSERT_TRUE(Active("RateUSPop"));
    EXPECT_TRUE(Active("MainPanel"));
    h.Seconds(0.35f);
    for (const char* name : {"RateUSPop", "MainPanel"}) {
        engine::Vector3 s = Find(name)->transform().localScale();
        EXPECT_NEAR(s.x, 1.1f, 1e-4f) << name;
        EXPECT_NEAR(s.y, 1.1f, 1e-4f) << name;
    }
    engine::GameObject* pop = Find("RateUSPop");
    Tap("RateClose");
    EXPECT_FALSE(pop->activeSelf());
    EXPECT_NEAR(pop->transform().localScale().x, 1.f, 1e-6f);

    Tap("Privacy");
    EXPECT_TRUE(Active("PrivacyPolicy"));
    EXPECT_TRUE(Active("MainPanel"));
}

TEST_F(MainMenu, PlayStoresTheSelectionAsTheNextSceneAndOpensTheLoadingScene) {
    store::Prefs::SetInt(MainObj::kPrivacyLock, 1);
    Open();
    Tap("PlayBtn");
    EXPECT_EQ(Scene(), "LoadingScene");
    EXPECT_EQ(GameManager::Instance().SceneNameLoading, "1.CharacterSelection");
}

TEST_F(MainMenu, TheCharacterDancesAgainEveryTwoPointSevenSeconds) {
    store::Prefs::SetInt(MainObj::kPrivacyLock, 1);
    Open();
    present::Animator* dancer = menu()->Char_Anim.Get();
    ASSERT_NE(dancer, nullptr);
    EXPECT_TRUE(dancer->IsInState("Dance3"));
    // The move lasts 4 s and the loop asks again every 2.7 s, so she never stops.
    for (int i = 0; i < 8; ++i) {
        h.Seconds(1.f);
        EXPECT_TRUE(dancer->IsInState("Dance3") || dancer->IsTriggerSet("Dance3")) << i;
    }
}

}  // namespace
