// Plays an AnimatorController on the bones under its object.
//
//   SetTrigger("Dance1")  asks for the transition on that trigger. The trigger waits
//                         until a transition from the playing state takes it (so a
//                         trigger set mid-move fires when allowed); triggers that no
//                         transition of the controller uses are ignored.
//   ResetTrigger(name)    withdraws a waiting trigger.
//   Play("Idle")          jumps to a state at once.
//   speed                 multiplies the game's time (Time::deltaTime, so a paused game
//                         freezes the figure and a fast-forwarded one speeds it up);
//                         0 or less holds the figure still.
//
// Stepping: one engine hook in Phase::Physics steps every enabled animator once per
// frame; an animator joins it on enable and leaves on disable. Bones are resolved
// once, at the first step after the controller is set (or Rebind() is asked), and
// their pose at that moment is the rest pose that offset clips move from; bones the
// controller names but the figure lacks are reported in one log line and skipped.
//
// Within a step: a waiting trigger may change the state; a state shows its clip at
// time 0 in the frame it is entered and advances from the next frame; a non-looping
// clip holds its last pose (or returns to the default state with exitToDefault).
// Bones the playing clip does not move go back to their rest pose.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/transform.h"
#include "platform/present/animator/animator_controller.h"

namespace present {

class Animator : public engine::Component {
public:
    float speed = 1;

    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;
    void Play(std::string_view state);
    // Resolves the bones again at the next step (after parts were added or swapped).
    void Rebind() { bound_ = false; }

    // The playing state's name (empty before the first step or without a controller).
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    // Seconds into the playing state, and that over the clip's duration: it passes 1
    // when a non-looping clip has ended and counts passes of a looping one.
    float stateTime() const { return float(time_); }
    float normalizedTime() const;
    // Bones found at the last binding, of those the controller names.
    int boundBones() const;

    // One step of `dt` seconds of game time; the frame hook calls it.
    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Bone {
        std::string path;
        engine::Ref<engine::Transform> transform;
        float rest[kAnimChannelCount] = {0, 0, 0, 1, 1};
        float restZ = 0, restScaleZ = 1;
    };
    void Bind();
    engine::Transform* Resolve(std::string_view path) const;
    void Enter(int state, float fade);
    bool TakeTrigger();
    void ApplyPose();

    AnimatorControllerPtr controller_;
    std::vector<Bone> bones_;
    std::vector<std::vector<int>> trackBones_;  // per state, per track: index in bones_ or -1
    std::vector<float> pose_, fadeFrom_;        // kAnimChannelCount values per bone
    std::vector<float> target_;                 // scratch of ApplyPose, kept to spare allocations
    std::vector<std::string> triggers_;         // waiting, oldest first
    int state_ = -1;
    double time_ = 0;
    float fade_ = 0, fadeTime_ = 0;
    bool bound_ = false;
    bool fresh_ = false;  // the state was entered this step: show it at time 0
};

}  // namespace present
