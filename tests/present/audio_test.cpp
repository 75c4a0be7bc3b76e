// Audio sources, the listener and the synthesised clips, with and without a device
// (ctest sets SDL_AUDIODRIVER=dummy; a source never started on a device is silent).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/present/audio/audio.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/audio/audio_source.h"

using engine::GameObject;
using engine::Log;
using engine::Time;
using namespace present;

namespace {

// Sets an environment variable for the life of the object, then puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string, because the pointer from getenv may not survive
        // the setenv below.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    // A variable that was not set before is removed again, since an empty value is not the same as
    // none.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Just the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// The tests look at timing and volume, not at sound, so zeros of the right length will do. Half a
// second is kFrequency / 2 samples.
AudioClipPtr Silence(const char* name, float seconds) {
    return AudioClip::FromMono(name,
                               std::vector<float>(size_t(seconds * AudioClip::kFrequency), 0.f));
}

// The parameter says whether a device is opened. Each TEST_P runs both ways and must give the same
// answers, so playing state cannot depend on the device.
class AudioTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            // The variable matters while Init runs and is put back at the end of this block.
            ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
            ASSERT_TRUE(Audio::Init());
        }
        AudioListener::SetVolume(1);
        // The list of recent plays is shared between tests; names left from an earlier one would
        // break the exact comparison further down.
        Audio::ClearRecentPlays();
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        AudioListener::SetVolume(1);
        // Runs without a device too, where Init was not called. The engine and the source still
        // exist here, since members are destroyed after TearDown.
        Audio::Shutdown();
    }
    engine::Engine engine;
    AudioSource* source = nullptr;
};

TEST_P(AudioTest, PlayLastsTheClipLengthOnTheRealClock) {
    source->clip = Silence("half", 0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Time::timeScale = 0;  // a paused game does not hold sounds
    engine.StepSeconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    // 0.4 s lies inside the 0.5 s clip and 0.55 s lies past its end.
    engine.StepSeconds(0.15f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->sounding().empty());
}

TEST_P(AudioTest, OneShotOverlapsTheMainSoundAndPlayRestartsOnlyTheMain) {
    source->clip = Silence("main", 2);
    source->Play();
    engine.StepSeconds(1);
    source->PlayOneShot(Silence("shot", 0.5f), 0.5f);
    source->Play();  // restarts the main sound; the one-shot goes on
    auto now = source->sounding();
    ASSERT_EQ(now.size(), 2u);
    // The main sound is listed first although it was started after the one-shot.
    EXPECT_EQ(now[0].clip, "main");
    EXPECT_FALSE(now[0].oneShot);
    EXPECT_EQ(now[1].clip, "shot");
    EXPECT_FLOAT_EQ(now[1].heardVolume, 0.5f);

    // The clock now reads 2.5 s. The first start would have ended at 2 s and the one-shot at 1.5
    // s, while the main sound restarted at 1 s lasts until 3 s.
    engine.StepSeconds(1.5f);  // the restarted main sound outlives its first start
    ASSERT_EQ(source->sounding().size(), 1u);
    EXPECT_EQ(source->sounding()[0].clip, "main");
    // Starts are listed in order, and a restart counts as a new one.
    EXPECT_EQ(Audio::RecentPlays(), (std::vector<std::string>{"main", "shot", "main"}));

    source->PlayOneShot(Silence("shot", 0.5f));
    source->Stop();  // silences the one-shots too
    EXPECT_FALSE(source->isPlaying());
}

// The loop flag applies to the main sound. A 0.25 s one-shot is over at 0.3 s even when the flag
// is set.
TEST_P(AudioTest, OneShotAloneMakesTheSourcePlayingAndNeverLoops) {
    source->loop = true;
    source->PlayOneShot(Silence("shot", 0.25f));
    EXPECT_TRUE(source->isPlaying());
    engine.StepSeconds(0.3f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioTest, LoopPlaysUntilStopped) {
    source->clip = Silence("bar", 0.25f);
    source->loop = true;
    source->Play();
    // Twelve times the length of the clip.
    engine.StepSeconds(3);
    ASSERT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->sounding()[0].loops);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // and can start again
    EXPECT_TRUE(source->isPlaying());
}

// The three volumes are clamped first and multiplied afterwards: 0.8 * 0.5 * 0.5 gives 0.2, while
// 2, 3 and 4 each become 1 and give 1.
TEST_P(AudioTest, HeardVolumeIsSourceTimesShotTimesListener) {
    struct Case {
        float volume, scale, listener;
        bool mute;
        float heard;
    } cases[] = {
        {1, 1, 1, false, 1}, {0.8f, 0.5f, 0.5f, false, 0.2f},
        {1, 1, 0, false, 0}, {0.5f, 1, 1, true, 0},
        {2, 3, 4, false, 1},  // each clamped to 0..1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.volume << " " << c.scale << " " << c.listener << " " << c.mute);
        // Clears the shot of the previous row, so that at(0) below is the one from this row.
        source->Stop();
        AudioListener::SetVolume(c.listener);
        source->SetVolume(c.volume);
        source->SetMute(c.mute);
        source->PlayOneShot(Silence("shot", 1), c.scale);
        EXPECT_NEAR(source->sounding().at(0).heardVolume, c.heard, 1e-6f);
    }
    // Changes reach sounds already playing.
    source->SetMute(false);
    source->SetVolume(0.5f);
    AudioListener::SetVolume(0.5f);
    // The last row's one-shot is still sounding with its scale of 3 clamped to 1, so the result is
    // 0.5 * 1 * 0.5.
    EXPECT_NEAR(source->sounding().at(0).heardVolume, 0.25f, 1e-6f);
}

TEST_P(AudioTest, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    auto* other = GameObject::Create("Music");
    // Switched off before the source is added, which leaves time to set the clip and the loop
    // before enabling starts playback. Nothing here asks for play on awake, so it is the default.
    other->SetActive(false);
    auto* music = other->AddComponent<AudioSource>();
    music->clip = Silence("music", 1);
    music->loop = true;
    EXPECT_FALSE(music->isPlaying());
    other->SetActive(true);
    EXPECT_TRUE(music->isPlaying());
    other->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
}

// A clip made from a recipe that counts its calls.
AudioClipPtr Counted(const char* name, float seconds, std::atomic<int>& made) {
    const size_t frames = size_t(seconds * AudioClip::kFrequency);
    // The frame count is given up front, so the length is known before any samples exist. The
    // recipe keeps a reference to `made`, which must outlive it.
    return AudioClip::Deferred(name, frames, [frames, &made] {
        // Atomic, because the recipe runs on the audio's own thread while the test reads the
        // count.
        ++made;
        // A frame holds one sample per channel, so the vector is kChannels times as long as the
        // frame count.
        return std::vector<float>(frames * AudioClip::kChannels, 0.f);
    });
}

TEST(AudioDevice, LoopsWaitForTheDeviceAndTheirSamplesThenStart) {
    engine::Engine engine;
    std::atomic<int> made{0};
    Audio::Expect();  // as a start does before its first frame
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->clip = Counted("music", 2, made);
    music->loop = true;
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(made, 0) << "nothing is synthesised before the device opens";
    {
        ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
        ASSERT_TRUE(Audio::Init());
    }
    // Made on the audio's own thread; each frame's Update starts it once ready.
    for (int i = 0; i < 5000 && Audio::channelsInUse() == 0; ++i) {
        // Up to 5000 waits of a millisecond: a slow machine gets some seconds, and a sound that
        // does not start fails the check below instead of hanging.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Audio::Update();
    }
    EXPECT_EQ(Audio::channelsInUse(), 1);
    EXPECT_EQ(made, 1);
    music->Stop();
    EXPECT_EQ(Audio::channelsInUse(), 0);
    // Stopped while it still waits: it never reaches the device.
    music->clip = Counted("second", 2, made);
    music->Play();
    music->Stop();
    for (int i = 0; i < 20; ++i) Audio::Update();
    EXPECT_EQ(Audio::channelsInUse(), 0);
    Audio::Shutdown();
}

// A recipe that gives the wrong length is made on the audio's own thread; the warning
// is written by the main thread (the log is not shared), once, when the clip is first heard.
TEST(AudioDevice, AClipOfTheWrongLengthIsReportedOnceFromTheMainThread) {
    engine::Engine engine;
    {
        ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
        ASSERT_TRUE(Audio::Init());
    }
    Log::ClearHistory();
    const size_t frames = AudioClip::kFrequency / 2;
    auto* loop = GameObject::Create("Loop")->AddComponent<AudioSource>();
    loop->clip = AudioClip::Deferred("short", frames, [frames] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // while the frames log
        return std::vector<float>((frames - 100) * AudioClip::kChannels, 0.f);
    });
    loop->loop = true;
    // Played twice to show that the second play does not repeat the warning.
    for (int play = 0; play < 2; ++play) {
        loop->Play();
        for (int i = 0; i < 5000 && Audio::channelsInUse() == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The main thread keeps writing to the log while the recipe runs, so a warning written
            // from the audio thread would collide with these lines.
            Log::Info("frame {}", i);
            Audio::Update();
        }
        EXPECT_EQ(Audio::channelsInUse(), 1);
        // Brings the channel count back to 0, which the wait loop of the next round needs in order
        // to wait at all.
        loop->Stop();
    }
    // madeFrames gives the length that came out, not the one that was declared.
    EXPECT_EQ(loop->clip->madeFrames(), frames - 100);
    const auto lines = std::count_if(Log::History().begin(), Log::History().end(), [&](const std::string& l) {
        return l == fmt::format("Audio: the clip 'short' came out {} frames long instead of {}", frames - 100, frames);
    });
    EXPECT_EQ(lines, 1);
    Audio::Shutdown();
}

// The second argument turns the parameter into the end of the test name, NoDevice or DummyDevice.
INSTANTIATE_TEST_SUITE_P(Device, AudioTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DummyDevice" : "NoDevice"; });

TEST(AudioDevice, MissingDeviceWritesOneLineAndRunsSilent) {
    engine::Engine engine;
    Log::ClearHistory();
    {
        ScopedEnv none("SDL_AUDIODRIVER", "no_such_driver");
        EXPECT_FALSE(Audio::Init());
    }
    EXPECT_FALSE(Audio::deviceOpen());
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = Silence("tap", 0.2f);
    source->Play();
    source->PlayOneShot(Silence("click", 0.1f));
    // Without a device a sound still counts as playing for the length of its clip.
    EXPECT_TRUE(source->isPlaying());
    auto lines =
        std::count_if(Log::History().begin(), Log::History().end(), [](const std::string& l) {
            // The start and end of the line are fixed; the reason in the brackets is left open.
            return l.starts_with("Audio: no device (") && l.ends_with("), running silent");
        });
    // One failed Init and two sounds give a single line in all.
    EXPECT_EQ(lines, 1);
    engine.StepSeconds(1);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
