// The game's sounds, synthesised so the repository holds no audio files.
//
//   SynthClips::Get("click")  the clip of that name (nullptr and one log line when
//                             unknown); later calls give the same clip. Its length is
//                             known at once, its samples are made when it is first
//                             played on a device (an effect takes about a millisecond;
//                             the loops make up most of the 150 ms that all of them
//                             take), so a run without an audio device makes none.
//   SynthClips::Names()       every name, in a stable order.
//
// Effects: click, tap, pop, chime, success, sparkle, whoosh, shutter, fanfare.
// Loops (seamless; set the source's loop): shower, scrub, towel, steam, tick,
// music (gentle background, 96 bpm, 4 bars), dance (drums and bass, 120 bpm, 2 bars).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/present/audio/audio_clip.h"

namespace game {

class SynthClips {
public:
    static constexpr float kMusicBpm = 96;
    static constexpr float kDanceBpm = 120;

    static present::AudioClipPtr Get(std::string_view name);
    static const std::vector<std::string>& Names();
    // Makes every clip's samples now instead of at its first play.
    static void Prepare();
    // How many clips have been synthesised since the start (tests, measurements).
    static int Synthesised();
    // Forgets the clips handed out (tests): the next Get makes a fresh, unmade clip.
    static void Forget();
};

}  // namespace game
