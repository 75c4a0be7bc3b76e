// The sound service every scene calls: one audio source for clicks, completion
// sounds and loops, plus the celebration particle bursts. The most recently created
// service is `instance`; at start it switches multi-touch off for the whole run, so
// only one pointer is ever tracked (the drag tools rely on that).
//
//   SoundManagerObj::PlayClick();       // a random clip of Clicks
//   SoundManagerObj::PlayCompletion();  // a random clip of AnimSounds and a burst
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/present/audio/audio_clip.h"
#include "platform/present/audio/audio_source.h"
#include "platform/present/particle_system.h"

namespace game {

class SoundManagerObj : public engine::Component {
public:
    // Set in Awake: the most recently created service wins. Reads empty once its
    // object is gone.
    static inline engine::Ref<SoundManagerObj> instance;

    engine::Ref<present::AudioSource> A_Source;  // every service sound plays here
    std::vector<present::AudioClipPtr> Clicks;
    std::vector<present::AudioClipPtr> AnimSounds;
    std::vector<engine::Ref<present::ParticleSystem>> AllParticles;

    // Makes `clip` the source's clip and plays it once on top of whatever it plays.
    void Play_BtnEffect(present::AudioClipPtr clip);
    // As Play_BtnEffect, and starts one particle effect of AllParticles drawn
    // uniformly (none when the list is empty).
    void Play_CompEffect(present::AudioClipPtr clip);
    // Makes `clip` the source's main sound at volume 0.75 (the volume stays for later
    // sounds); it loops as the source is set up.
    void Play_Loop(present::AudioClipPtr clip);
    // Starts AllParticles[1] (scenes give the service at least two effects).
    void Play_Pr();

    // The scene conventions, through `instance`; nothing happens without a service.
    static void PlayClick();       // Play_BtnEffect with a clip drawn from Clicks
    static void PlayCompletion();  // Play_CompEffect with a clip drawn from AnimSounds

    void Awake() override;
    void Start() override;
};

}  // namespace game
