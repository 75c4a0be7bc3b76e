// Audio sources: the voices each source has started, timed on the real-time clock so
// that state is the same with or without a device.
#include "platform/present/audio/audio_source.h"

#include <algorithm>

#include "platform/engine/time.h"
#include "platform/present/audio/audio_listener.h"

namespace present {

using engine::Time;

// A loop stays alive until it is stopped; any other voice ends by the clock. A 2 second clip
// started at 10.0 is alive up to, but not at, 12.0.
bool AudioSource::Alive(const Voice& v) const {
    return v.loop || Time::unscaledTime < v.start + double(v.clip->length());
}

float AudioSource::MixVolume(const Voice& v) const { return mute_ ? 0.f : volume_ * v.scale; }

void AudioSource::Prune() {
    std::erase_if(voices_, [this](const Voice& v) { return !Alive(v); });
}

void AudioSource::Start(AudioClipPtr c, float scale, bool looping, bool oneShot) {
    // Finished voices are forgotten at each start, so a source that fires many one-shots does not
    // grow its list without end.
    Prune();
    Voice v{std::move(c), Time::unscaledTime, std::clamp(scale, 0.f, 1.f), looping, oneShot, {}};
    if (v.clip->empty()) return;
    // The voice is kept even when the mixer gives back a silent one, since isPlaying() and
    // sounding() go by its start time and not by the device.
    v.device = mixer::Start(v.clip, looping, MixVolume(v));
    mixer::NotePlayed(v.clip->name());
    voices_.push_back(std::move(v));
}

void AudioSource::Play() {
    if (!clip) return;
    // Only the earlier main sound is stopped and removed; one-shots keep sounding across a
    // restart.
    for (auto it = voices_.begin(); it != voices_.end();)
        if (!it->oneShot) {
            mixer::Stop(it->device);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    Start(clip, 1, loop, false);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (oneShot) Start(std::move(oneShot), volumeScale, false, true);
}

void AudioSource::Stop() {
    for (const Voice& v : voices_) mixer::Stop(v.device);
    voices_.clear();
}

bool AudioSource::isPlaying() const {
    return std::any_of(voices_.begin(), voices_.end(), [this](const Voice& v) { return Alive(v); });
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    // The level is worked out again from each voice's own scale: volume 0.5 with a one-shot scaled
    // 0.5 gives 0.25.
    for (const Voice& voice : voices_) mixer::SetVolume(voice.device, MixVolume(voice));
}

void AudioSource::SetMute(bool on) {
    mute_ = on;
    for (const Voice& voice : voices_) mixer::SetVolume(voice.device, MixVolume(voice));
}

std::vector<AudioSource::Sounding> AudioSource::sounding() const {
    std::vector<Sounding> out;
    for (const Voice& v : voices_)
        if (Alive(v))
            out.push_back(
                {v.clip->name(), MixVolume(v) * AudioListener::volume(), v.loop, v.oneShot});
    // The partition is stable, so one-shots stay in the order they were started.
    std::stable_partition(out.begin(), out.end(), [](const Sounding& s) { return !s.oneShot; });
    return out;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace present
