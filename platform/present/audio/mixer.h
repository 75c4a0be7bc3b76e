// What the audio sources ask of the mixer, without SDL types: start a clip on a free
// channel, change its volume, stop it. A voice names its channel with a token, so a
// channel reused by a later sound is never stopped by the earlier one.
#pragma once

#include <cstdint>

#include "platform/present/audio/audio_clip.h"

namespace present::mixer {

struct Voice {
    int channel = -1;  // -1: silent (no device, or no channel was free); -2: waiting
    uint64_t token = 0;
};

// A loop waits (and starts later, from its beginning) while the device is expected
// but not open yet, or while its clip's samples are still being made.
Voice Start(const AudioClipPtr& clip, bool loop, float volume);
void SetVolume(const Voice& v, float volume);
void Stop(const Voice& v);
void NotePlayed(const std::string& clipName);
// The volume over every channel (the listener's), 0..1; kept while no device is open.
float MasterVolume();
void SetMasterVolume(float volume);

}  // namespace present::mixer
