/*
 * Hands the clip to the shared sound manager, doing nothing if either is missing.
 */
#include "core/background_music.h"

#include "core/sound_manager_obj.h"

namespace game {

void BackgroundMusic::Start() {
    if (!clip) return;
    if (auto* sm = SoundManagerObj::instance.Get()) sm->Play_Loop(clip);
}

}  // namespace game
