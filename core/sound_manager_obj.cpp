/*
 * Plays the game's sounds through one source and starts particle bursts. The static calls look up
 * `instance`, draw a clip and pass it to the member calls, so they work only once a service has
 * run Awake.
 */
#include "core/sound_manager_obj.h"

#include "platform/engine/random.h"
#include "platform/present/input.h"

namespace game {

void SoundManagerObj::Awake() { instance = this; }

// One pointer only, for the rest of the run: the drag tools follow a single finger.
void SoundManagerObj::Start() { present::Input::multiTouchEnabled = false; }

void SoundManagerObj::Play_BtnEffect(present::AudioClipPtr clip) {
    auto* source = A_Source.Get();
    if (!source) return;
    // Copied before the move below, which may leave `clip` empty.
    source->clip = clip;
    source->PlayOneShot(std::move(clip));
}

void SoundManagerObj::Play_CompEffect(present::AudioClipPtr clip) {
    Play_BtnEffect(std::move(clip));
    if (AllParticles.empty()) return;
    // Range excludes its upper bound, so three effects give index 0, 1 or 2; the empty check above
    // keeps the range from being empty.
    auto& burst = AllParticles[size_t(engine::Random::Range(0, int(AllParticles.size())))];
    if (auto* ps = burst.Get()) ps->Play();
}

void SoundManagerObj::Play_Loop(present::AudioClipPtr clip) {
    auto* source = A_Source.Get();
    if (!source) return;
    source->clip = std::move(clip);
    source->SetVolume(0.75f);
    source->Play();
}

void SoundManagerObj::Play_Pr() {
    // Index 1 needs two entries; a shorter list starts nothing.
    if (AllParticles.size() < 2) return;
    if (auto* ps = AllParticles[1].Get()) ps->Play();
}

void SoundManagerObj::PlayClick() {
    auto* sm = instance.Get();
    if (!sm || sm->Clicks.empty()) return;
    sm->Play_BtnEffect(sm->Clicks[size_t(engine::Random::Range(0, int(sm->Clicks.size())))]);
}

void SoundManagerObj::PlayCompletion() {
    auto* sm = instance.Get();
    // With no AnimSounds the burst is skipped too, since only Play_CompEffect starts it.
    if (!sm || sm->AnimSounds.empty()) return;
    sm->Play_CompEffect(sm->AnimSounds[size_t(engine::Random::Range(0, int(sm->AnimSounds.size())))]);
}

}  // namespace game
