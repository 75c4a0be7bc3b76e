// Look-ups of the animator state machine.
#include "platform/present/animator/animator_controller.h"

#include <algorithm>

namespace present {

AnimatorController& AnimatorController::AddState(AnimatorState state) {
    states_.push_back(std::move(state));
    if (default_ < 0) default_ = 0;
    return *this;
}

// Looks only among the states added so far, so it must follow the AddState it names; an unknown
// name keeps the old default.
AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
    if (int i = FindState(name); i >= 0) default_ = i;
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
    return *this;
}

int AnimatorController::FindState(std::string_view name) const {
    // Of states that share a name, the first added is found.
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

const AnimatorTransition* AnimatorController::FindTransition(std::string_view from,
                                                             std::string_view trigger) const {
    const AnimatorTransition* any = nullptr;
    for (const AnimatorTransition& t : transitions_) {
        if (t.trigger != trigger) continue;
        // A transition from this state wins at once, even if an any-state one was added earlier;
        // otherwise the earliest any-state one is used. The pointer goes into transitions_, so
        // adding a transition may invalidate it.
        if (!t.from.empty() && t.from == from) return &t;
        if (t.from.empty() && !any) any = &t;
    }
    return any;
}

bool AnimatorController::UsesTrigger(std::string_view trigger) const {
    return std::any_of(transitions_.begin(), transitions_.end(),
                       [&](const AnimatorTransition& t) { return t.trigger == trigger; });
}

// Both ends are checked, and an empty `from` passes as any state. Without transitions the result
// is true, even with no states.
bool AnimatorController::Valid() const {
    return std::all_of(
        transitions_.begin(), transitions_.end(), [this](const AnimatorTransition& t) {
            return FindState(t.to) >= 0 && (t.from.empty() || FindState(t.from) >= 0);
        });
}

}  // namespace present
