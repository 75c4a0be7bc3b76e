// What the audio sources ask of the mixer, without SDL types: start a clip on a free
// channel, change its volume, stop it. A voice names its channel with a token, so a
// channel reused by a later sound is never stopped by the earlier one.
#pragma once

#include <cstdint>

#include "platform/present/audio/audio_clip.h"

namespace present::mixer {

struct Voice {
    int channel = -1;  // -1: silent (no device, or no channel was free)
    uint64_t token = 0;
};

Voice Start(const AudioClip& clip, bool loop, float volume);
void SetVolume(const Voice& v, float volume);
void Stop(const Voice& v);
void NotePlayed(const std::string& clipName);

}  // namespace present::mixer
