// The game's synthesised sounds: every clip audible and unclipped, made once, the loops
// whole bars without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/log.h"
#include "sounds/synth_clips.h"

using game::SynthClips;
using present::AudioClipPtr;

namespace {

TEST(SynthClips, EveryClipIsAudibleAndNeverClips) {
    ASSERT_FALSE(SynthClips::Names().empty());
    for (const std::string& name : SynthClips::Names()) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = SynthClips::Get(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        ASSERT_FALSE(clip->empty());
        float peak = 0;
        for (float s : clip->samples()) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.f);
        EXPECT_GT(peak, 0.3f);
        EXPECT_EQ(SynthClips::Get(name), clip);  // made once, then cached
    }
}

// Sources time their sounds by the clip's length, so it is known before the samples
// are made, and the samples are made once and come out exactly that long.
TEST(SynthClips, AClipKnowsItsLengthBeforeItIsMade) {
    SynthClips::Forget();
    engine::Log::ClearHistory();
    for (const std::string& name : SynthClips::Names()) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = SynthClips::Get(name);
        const int before = SynthClips::Synthesised();
        EXPECT_FALSE(clip->made());
        const size_t frames = clip->frames();
        EXPECT_GT(frames, 0u);
        EXPECT_EQ(clip->samples().size(), frames * 2);
        EXPECT_EQ(clip->madeFrames(), frames) << "the length in the table differs from its recipe";
        EXPECT_TRUE(clip->made());
        clip->samples();
        EXPECT_EQ(SynthClips::Synthesised(), before + 1);
    }
}

TEST(SynthClips, TheGameSoundsAreThereAndUnknownNamesAreEmpty) {
    for (const char* name : {"click", "tap", "chime", "success", "sparkle", "whoosh", "pop",
                             "shower", "scrub", "steam", "shutter", "fanfare", "music", "dance"})
        EXPECT_TRUE(SynthClips::Get(name)) << name;
    EXPECT_EQ(SynthClips::Get("no such sound"), nullptr);
}

TEST(SynthClips, MusicLoopsLastWholeBarsAndHaveNoSeam) {
    struct Case {
        const char* name;
        float seconds;
    } cases[] = {
        {"music", 16 * 60 / SynthClips::kMusicBpm},
        {"dance", 8 * 60 / SynthClips::kDanceBpm},
        {"shower", 3},
        {"scrub", 1},
        {"steam", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClipPtr clip = SynthClips::Get(c.name);
        EXPECT_NEAR(clip->length(), c.seconds, 1e-3f);
        // The step across the seam (last frame to first) is no bigger than the
        // steps inside the clip.
        const auto& s = clip->samples();
        float inside = 0;
        for (size_t i = 2; i < s.size(); ++i) inside = std::max(inside, std::fabs(s[i] - s[i - 2]));
        for (size_t ch = 0; ch < 2; ++ch)
            EXPECT_LE(std::fabs(s[ch] - s[s.size() - 2 + ch]), inside);
    }
}

}  // namespace
