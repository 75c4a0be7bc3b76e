// The scene object of the sound service: "SoundManager" with SoundManagerObj, its
// AudioSource, the click clips ("click", "tap", "pop"), the completion clips
// ("chime", "success", "sparkle") and three celebration bursts as children:
// "Sparkles" (gold, around the middle), "Confetti" (pink to violet flakes raining from
// the top; AllParticles[1], the one Play_Pr starts) and "Stars" (violet, bursting up).
// The source loops its main sound (Play_Loop). Every scene that plays sounds builds one.
#pragma once

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/present/texture_cache.h"

namespace scenes {
engine::GameObject* BuildSoundManager(engine::Transform* parent = nullptr);
// The bursts' art, added to `art`; BuildSoundManager asks for it as art hidden at first
// (TextureCache::PrefetchHidden): the bursts play later.
void SoundManagerArt(std::vector<present::ArtRequest>& art);
}
