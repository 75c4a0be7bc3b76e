// A sound emitter on a game object.
//
//   clip          the main sound; Play() starts it (again, from the beginning) and
//                 loops it when `loop` is set at that moment.
//   PlayOneShot   plays a clip once on top of whatever the source plays, scaled by
//                 volumeScale; it never replaces the main sound.
//   Stop()        silences the main sound and every one-shot of this source.
//   isPlaying()   true while the main sound or any one-shot is still sounding, as
//                 measured on the engine's real-time clock, with or without a device.
//   volume, mute  apply at once, also to sounds already playing. The heard level is
//                 volume x volumeScale x AudioListener::volume().
//   playOnAwake   plays the clip each time the source is enabled.
// Disabling or destroying the source stops its sounds.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/present/audio/audio_clip.h"
#include "platform/present/audio/mixer.h"

namespace present {

class AudioSource : public engine::Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = true;

    void Play();
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool on);

    // What is sounding now: one entry per playing sound, main sound first.
    struct Sounding {
        std::string clip;
        float heardVolume;  // volume x volumeScale x listener, 0 when muted
        bool loops;
        bool oneShot;
    };
    std::vector<Sounding> sounding() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        AudioClipPtr clip;
        double start = 0;
        float scale = 1;
        bool loop = false;
        bool oneShot = false;
        mixer::Voice device;
    };
    bool Alive(const Voice& v) const;
    float MixVolume(const Voice& v) const;  // before the listener's master volume
    void Prune();
    void Start(AudioClipPtr c, float scale, bool looping, bool oneShot);

    std::vector<Voice> voices_;
    float volume_ = 1;
    bool mute_ = false;
};

}  // namespace present
