// The dance moves of the stage: the figures' ready dances plus two short ones, all
// entered by a trigger of the state's name (see dance_clips.h for the bones).
//
//   Clap   4 beats: claps over the head on the beat, knees bobbing.
//   Twirl  4 beats: arms out, a full turn, a bow.
#pragma once

#include "dances/dance_clips.h"

namespace game::dances {

present::AnimationClipPtr Clap();
present::AnimationClipPtr Twirl();

// States "Idle" (default), "Dance1", "Dance2", "Dance3", "Wave", "Clap", "Twirl"; a move
// plays once and returns to Idle. A trigger fired while a move plays takes over at once.
present::AnimatorControllerPtr StageController();

}  // namespace game::dances
