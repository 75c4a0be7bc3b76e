// The sound service: which copy is the instance, the multi-touch switch, the click and
// completion conventions and the particle bursts, on the scene object the game builds.
#include "core/sound_manager_obj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "sounds/synth_clips.h"
#include "platform/present/input.h"
#include "scenes/kit/sound_manager_prefab.h"
#include "tests/support/harness.h"

using namespace game;

using engine::GameObject;
using present::ParticleSystem;

namespace {

// The sound object is built into an empty scene, asked to play something, and judged by what its
// audio source reports as sounding and which particle systems run. PlayClick and PlayCompletion
// are static and go through SoundManagerObj::instance, while the other calls are made on the
// object directly. Building the object is enough to set the instance, but the multi-touch switch
// needs a frame to take effect.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty scene leaves the copies a test builds as the only sound services in it.
        engine::SceneManager::Register("sound.test", 1402, [](engine::Scene&) {});
        h.Load("sound.test");
    }
    // Repeated names are kept, so comparing the list also checks how many sounds are playing.
    static std::vector<std::string> Sounding(const SoundManagerObj& sm) {
        std::vector<std::string> names;
        for (const auto& s : sm.A_Source->sounding()) names.push_back(s.clip);
        return names;
    }
    static int Playing(const SoundManagerObj& sm) {
        return int(std::count_if(sm.AllParticles.begin(), sm.AllParticles.end(),
                                 [](const auto& p) { return p->isPlaying(); }));
    }
    testing_support::Harness h;
};

TEST_F(SoundManagerTest, PrefabCarriesTheClipsAndAtLeastTwoBursts) {
    auto* sm = scenes::BuildSoundManager()->GetComponent<SoundManagerObj>();
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(sm->gameObject().name(), "SoundManager");
    // Clicks and completion sounds are short, audible one-shots, each list its own.
    ASSERT_FALSE(sm->Clicks.empty());
    ASSERT_FALSE(sm->AnimSounds.empty());
    // Shared by both lists, so a clip repeated within one list and a clip found in both fail
    // alike.
    std::vector<std::string> seen;
    for (const auto* list : {&sm->Clicks, &sm->AnimSounds})
        for (const present::AudioClipPtr& clip : *list) {
            // Has to stop the test on an empty pointer, because the trace on the next line already
            // reads the clip's name.
            ASSERT_TRUE(clip);
            SCOPED_TRACE(clip->name());
            EXPECT_GT(clip->length(), 0.f);
            EXPECT_LT(clip->length(), 2.f);  // an effect, not a loop
            EXPECT_EQ(std::count(seen.begin(), seen.end(), clip->name()), 0);
            seen.push_back(clip->name());
        }
    // Play_Pr starts the burst at index 1, so fewer than two would leave it without a target.
    EXPECT_GE(sm->AllParticles.size(), 2u);
    EXPECT_TRUE(sm->A_Source);
    EXPECT_EQ(Playing(*sm), 0);  // bursts wait to be played
}

TEST_F(SoundManagerTest, MostRecentlyCreatedWinsAndAGoneServiceIsSilent) {
    auto* first = scenes::BuildSoundManager()->GetComponent<SoundManagerObj>();
    EXPECT_EQ(SoundManagerObj::instance.Get(), first);
    GameObject* secondObject = scenes::BuildSoundManager();
    auto* second = secondObject->GetComponent<SoundManagerObj>();
    EXPECT_EQ(SoundManagerObj::instance.Get(), second);

    GameObject::Destroy(secondObject);
    h.Frames(1);
    // The older copy is still alive but does not take over, so the instance stays empty after the
    // newer one is gone.
    EXPECT_FALSE(SoundManagerObj::instance);
    SoundManagerObj::PlayClick();  // no service: nothing happens
    SoundManagerObj::PlayCompletion();
    // Checking the surviving copy shows that the static calls did not fall back to it.
    EXPECT_TRUE(Sounding(*first).empty());
}

TEST_F(SoundManagerTest, StartSwitchesMultiTouchOff) {
    // Switched on first, so the false below can only come from the service starting.
    present::Input::multiTouchEnabled = true;
    scenes::BuildSoundManager();
    h.Frames(1);
    EXPECT_FALSE(present::Input::multiTouchEnabled);
}

TEST_F(SoundManagerTest, ClickIsAOneShotOfTheClicks) {
    auto* sm = scenes::BuildSoundManager()->GetComponent<SoundManagerObj>();
    SoundManagerObj::PlayClick();
    auto sounding = sm->A_Source->sounding();
    ASSERT_EQ(sounding.size(), 1u);
    EXPECT_TRUE(sounding[0].oneShot);
    EXPECT_EQ(sm->A_Source->clip->name(), sounding[0].clip);
    // Any clip from the list will do, so the test checks membership and does not depend on which
    // click was picked.
    EXPECT_TRUE(std::any_of(sm->Clicks.begin(), sm->Clicks.end(),
                            [&](const auto& c) { return c->name() == sounding[0].clip; }));
    EXPECT_EQ(Playing(*sm), 0);
}

TEST_F(SoundManagerTest, CompletionStartsExactlyOneBurst) {
    auto* sm = scenes::BuildSoundManager()->GetComponent<SoundManagerObj>();
    SoundManagerObj::PlayCompletion();
    // The count leaves open which burst was chosen; it rules out none and several at once.
    EXPECT_EQ(Playing(*sm), 1);
    auto sounding = Sounding(*sm);
    ASSERT_EQ(sounding.size(), 1u);
    EXPECT_TRUE(std::any_of(sm->AnimSounds.begin(), sm->AnimSounds.end(),
                            [&](const auto& c) { return c->name() == sounding[0]; }));
}

TEST_F(SoundManagerTest, CompletionWithoutParticlesStillPlaysItsSound) {
    auto* sm = scenes::BuildSoundManager()->GetComponent<SoundManagerObj>();
    // Copied before the list is cleared, because the particle systems stay in the scene and are
    // checked at the end.
    std::vector<engine::Ref<ParticleSystem>> bursts = sm->AllParticles;
    sm->AllParticles.clear();
    // With the list empty there is no burst to choose, and the sound has to play all the same.
    sm->Play_CompEffect(game::SynthClips::Get("chime"));
    h.Frames(1);
    EXPECT_EQ(Sounding(*sm), std::vector<std::string>{"chime"});
    for (auto& b : bursts) EXPECT_FALSE(b->isPlaying());
}

TEST_F(SoundManagerTest, LoopReplacesTheMainSoundAndKeepsVolumeThreeQuarters) {
    auto* sm = scenes::BuildSoundManager()->GetComponent<SoundManagerObj>();
    sm->Play_Loop(game::SynthClips::Get("music"));
    // The second loop ends the first, leaving one entry named "dance" where adding it on top would
    // leave two.
    sm->Play_Loop(game::SynthClips::Get("dance"));
    auto sounding = sm->A_Source->sounding();
    ASSERT_EQ(sounding.size(), 1u);
    EXPECT_EQ(sounding[0].clip, "dance");
    EXPECT_TRUE(sounding[0].loops);
    sm->Play_BtnEffect(game::SynthClips::Get("tap"));  // on top of the loop
    EXPECT_EQ(sm->A_Source->sounding().size(), 2u);
    // Read after the loops and the tap, so it shows that neither kind of playback changed the
    // volume.
    EXPECT_FLOAT_EQ(sm->A_Source->volume(), 0.75f);
}

TEST_F(SoundManagerTest, PrStartsTheSecondBurst) {
    auto* sm = scenes::BuildSoundManager()->GetComponent<SoundManagerObj>();
    sm->Play_Pr();
    EXPECT_TRUE(sm->AllParticles[1]->isPlaying());
    // A count of one means the burst at index 0 was not started along with it.
    EXPECT_EQ(Playing(*sm), 1);
}

}  // namespace
