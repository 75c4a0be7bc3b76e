// Ready motions for the game's figures, timed to the 120 bpm dance loop, for the bones
// every character carries: "hip", "spine", "head", "arm_left", "arm_right",
// "leg_left", "leg_right". Values are offsets from the rest pose: rotations in
// degrees (counter-clockwise positive), moves in the bone's parent units for a figure
// about 4 units tall. Arms hang from the shoulder; arm_left is on the screen's left,
// so raising it outward is a negative rotation and raising arm_right a positive one.
//
//   Idle    8 beats, loops: breathing, a slow head tilt.
//   Dance1  8 beats: both arms up, waving over the head, bobbing on the beat.
//   Dance2  8 beats: hip sway side to side, arms held out a little, the body countering.
//   Dance3  8 beats: hops on the beat with flapping arms, then a turn.
//   Wave    4 beats: the right arm waves hello.
// The dances and the wave play once and return to Idle.
#pragma once

#include "platform/present/animator/animator_controller.h"

namespace game::dances {

constexpr float kBpm = 120;
constexpr float kBeat = 60 / kBpm;  // seconds

present::AnimationClipPtr Idle();
present::AnimationClipPtr Dance1();
present::AnimationClipPtr Dance2();
present::AnimationClipPtr Dance3();
present::AnimationClipPtr Wave();

// States "Idle" (default), "Dance1", "Dance2", "Dance3", "Wave", each entered from any
// state by the trigger of the same name, with a short crossfade. A trigger for the
// move already playing waits until it ends, so re-firing a move keeps it going.
present::AnimatorControllerPtr CharacterController();

}  // namespace game::dances
