/*
 * Clamps the listener volume to 0..1 and keeps it in the mixer, holding no state here.
 */
#include "platform/present/audio/audio_listener.h"

#include <algorithm>

#include "platform/present/audio/mixer.h"

namespace present {

float AudioListener::volume() { return mixer::MasterVolume(); }

void AudioListener::SetVolume(float v) { mixer::SetMasterVolume(std::clamp(v, 0.f, 1.f)); }

}  // namespace present
