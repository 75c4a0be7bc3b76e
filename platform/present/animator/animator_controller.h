// The state machine an Animator runs: states that each play a clip, a default state,
// and transitions fired by named triggers, from one state or from any state.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddState({.name = "Idle", .clip = idle})           // the first state is the default
//    .AddState({.name = "Wave", .clip = wave, .exitToDefault = true})
//    .AddTransition({.trigger = "Wave", .to = "Wave"});    // empty `from`: any state
//
// A controller is shared, read-only, by every animator that runs it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/present/animator/animation_clip.h"

namespace present {

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;
    float speed = 1;
    // When the clip does not loop: return to the default state once it has played.
    bool exitToDefault = false;
    float exitFade = 0;  // seconds of crossfade on that return
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string trigger;
    std::string to;
    float fade = 0;  // seconds of crossfade from the old pose
    // A trigger for the state already playing restarts it; when false it waits until
    // another state is playing.
    bool canTransitionToSelf = true;
};

class AnimatorController {
public:
    AnimatorController& AddState(AnimatorState state);
    AnimatorController& SetDefaultState(std::string_view name);
    AnimatorController& AddTransition(AnimatorTransition transition);

    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return default_; }  // -1 when there are no states
    int FindState(std::string_view name) const;    // -1 when unknown
    // A transition from `from` on `trigger` (one from that state first, then one from
    // any state), or nullptr.
    const AnimatorTransition* FindTransition(std::string_view from, std::string_view trigger) const;
    bool UsesTrigger(std::string_view trigger) const;
    // True when every transition leads to a state that exists.
    bool Valid() const;

private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int default_ = -1;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace present
