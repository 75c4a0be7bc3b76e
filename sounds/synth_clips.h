// The game's sounds, synthesised at start so the repository holds no audio files.
//
//   SynthClips::Get("click")  the clip of that name (nullptr and one log line when
//                             unknown), made at its first request (an effect takes
//                             about a millisecond; the loops make up most of the
//                             150 ms that all of them take); later calls read the cache.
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
    // Makes the clips now (at start) instead of at the first Get.
    static void Prepare();
};

}  // namespace game
