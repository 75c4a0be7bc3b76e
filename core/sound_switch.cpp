/*
 * Keeps the stored switch and the listener's volume in step: Set writes both, Apply derives the
 * volume from the store.
 */
#include "core/sound_switch.h"

#include "platform/present/audio/audio_listener.h"
#include "platform/store/prefs.h"

namespace game::sound_switch {

bool On() { return store::Prefs::GetInt(kKey, 1) != 0; }

void Set(bool on) {
    store::Prefs::SetInt(kKey, on ? 1 : 0);
    present::AudioListener::SetVolume(on ? 1.f : 0.f);
}

void Apply() { present::AudioListener::SetVolume(On() ? 1.f : 0.f); }

}  // namespace game::sound_switch
