// The game's sounds in a built scene: without an audio device nothing is synthesised
// (sources only time their clips), with one the clips are made as they play.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/present/audio/audio.h"
#include "platform/present/audio/audio_source.h"
#include "platform/present/audio/mixer.h"
#include "sounds/synth_clips.h"
#include "core/scene_names.h"
#include "tests/support/game_script.h"
#include "tests/support/harness.h"

using game::SynthClips;
using present::Audio;
using present::AudioSource;

namespace {

class SceneSounds : public ::testing::Test {
protected:
    SceneSounds() { testing_support::FreshGame(); }
    void TearDown() override { Audio::Shutdown(); }
    // Opens the menu, with its music, and stays a second.
    void Play() {
        h.Load(game::SceneName::MainMenu);
        h.Seconds(1);
    }
    std::vector<AudioSource*> Sources() {
        std::vector<engine::Scene*> scenes{&h.engine().survivors()};
        for (auto& scene : h.engine().scenes()) scenes.push_back(scene.get());
        std::vector<AudioSource*> all;
        for (engine::Scene* scene : scenes)
            for (engine::Transform* root : scene->roots())
                for (AudioSource* s : root->gameObject().GetComponentsInChildren<AudioSource>(true))
                    all.push_back(s);
        return all;
    }
    testing_support::Harness h;
};

TEST_F(SceneSounds, WithoutADeviceNothingIsSynthesisedAndSoundsStillKeepTime) {
    Audio::Shutdown();
    SynthClips::Forget();
    const int before = SynthClips::Synthesised();
    Play();
    EXPECT_EQ(SynthClips::Synthesised(), before);
    // The sources still hold their clips and time them: the music plays on.
    std::vector<AudioSource*> sources = Sources();
    ASSERT_FALSE(sources.empty());
    EXPECT_TRUE(std::any_of(sources.begin(), sources.end(), [](AudioSource* s) {
        return s->clip && s->clip->length() > 1 && s->isPlaying();
    }));
    EXPECT_FALSE(Audio::RecentPlays().empty());
}

TEST_F(SceneSounds, WithADeviceTheClipsThatPlayAreMadeAndSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(Audio::Init());
    SynthClips::Forget();
    const int before = SynthClips::Synthesised();
    Play();
    // The music loop is made on the audio's thread and starts on the device once made
    // (the game loop calls Audio::Update every frame).
    for (int i = 0; i < 5000 && Audio::channelsInUse() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Audio::Update();
    }
    EXPECT_GT(SynthClips::Synthesised(), before);  // the music
    EXPECT_EQ(Audio::channelsInUse(), 1);
    // Every clip sounding on the device has its samples; a new one plays on a channel.
    for (AudioSource* s : Sources()) {
        if (s->isPlaying() && s->clip) {
            EXPECT_TRUE(s->clip->made()) << s->clip->name();
        }
    }
    present::AudioClipPtr chime = SynthClips::Get("chime");
    EXPECT_FALSE(chime->made());
    const present::mixer::Voice v = present::mixer::Start(chime, false, 1);
    EXPECT_GE(v.channel, 0);
    EXPECT_TRUE(chime->made());
    present::mixer::Stop(v);
}

}  // namespace
