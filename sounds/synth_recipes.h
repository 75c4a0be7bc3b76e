// The recipe of each synthesised clip: interleaved stereo at 44.1 kHz, peak below 1.
// Internal to the sounds folder; the game asks SynthClips by name.
#pragma once

#include <vector>

namespace game::recipes {

// Short effects (synth_effects.cpp).
std::vector<float> Click();
std::vector<float> Tap();
std::vector<float> Pop();
std::vector<float> Chime();
std::vector<float> Success();
std::vector<float> Sparkle();
std::vector<float> Whoosh();
std::vector<float> Shutter();
// Seamless ambience loops (synth_ambience.cpp).
std::vector<float> Shower();
std::vector<float> Scrub();
std::vector<float> Towel();
std::vector<float> Steam();
std::vector<float> Tick();
// Music (synth_music.cpp).
std::vector<float> Fanfare();
std::vector<float> Music(float bpm);
std::vector<float> Dance(float bpm);

}  // namespace game::recipes
