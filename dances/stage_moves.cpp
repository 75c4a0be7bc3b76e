/*
 * Builds two short moves and the controller that plays them alongside the ready dances. Each call
 * makes new clips, so two controllers share none. StageController collects the clips and gives
 * each move its state and its trigger in one step.
 */
#include "dances/stage_moves.h"

namespace game::dances {
using namespace present;
namespace {

constexpr float kFade = 0.15f;

std::vector<Keyframe> beats(std::initializer_list<Keyframe> keys) {
    std::vector<Keyframe> out(keys);
    for (Keyframe& k : out) k.time *= kBeat;
    return out;
}

// Never loops, unlike its namesake for the ready dances, which takes that as an argument.
std::shared_ptr<AnimationClip> clip(const char* name, float beatsLong) {
    return std::make_shared<AnimationClip>(AnimationClip{.name = name, .duration = beatsLong * kBeat, .loop = false});
}

}  // namespace

AnimationClipPtr Clap() {
    auto c = clip("Clap", 4);
    std::vector<Keyframe> left{{0, 0}}, right{{0, 0}}, bob{{0, 0}};
    for (int b = 0; b < 4; ++b) {
        const float t = float(b);
        left.insert(left.end(), {{t + 0.25f, -150}, {t + 0.5f, -175}});
        right.insert(right.end(), {{t + 0.25f, 150}, {t + 0.5f, 175}});
        // The dip of 0.08 falls on the half beat and the hip is up again on the beat. The last
        // pass writes 0 at beat 4, so the bob needs no closing key.
        bob.insert(bob.end(), {{t + 0.5f, -0.08f}, {t + 1, 0}});
    }
    left.push_back({4, 0});
    right.push_back({4, 0});
    c->Rotation("arm_left", left)
        .Rotation("arm_right", right)
        .Track("hip", AnimChannel::PositionY, [&] {
            // Scales the bob in place, inside a lambda called on the spot: the dip at beat 0.5
            // moves to 0.25 s.
            for (Keyframe& k : bob) k.time *= kBeat;
            return bob;
        }())
        .Rotation("head", beats({{0, 0}, {1, 6}, {2, -6}, {3, 6}, {4, 0}}));
    return c;
}

AnimationClipPtr Twirl() {
    auto c = clip("Twirl", 4);
    // The parts follow one another: arms out by beat 0.5, width flips until 2.5, then the bow,
    // deepest at 3.25 with the spine at -14 and the head at -10 while the arms drop to 20 degrees.
    // All are at rest by beat 4.
    c->Rotation("arm_left", beats({{0, 0}, {0.5f, -90}, {2.5f, -90}, {3.25f, -20}, {4, 0}}))
        .Rotation("arm_right", beats({{0, 0}, {0.5f, 90}, {2.5f, 90}, {3.25f, 20}, {4, 0}}))
        // The turn: the width flips through zero and back, twice.
        .Track("hip", AnimChannel::ScaleX, beats({{0, 1}, {0.5f, 1}, {1, -1}, {1.5f, 1}, {2, -1}, {2.5f, 1}, {4, 1}}),
               Interpolation::Linear)
        .Rotation("spine", beats({{0, 0}, {2.5f, 0}, {3.25f, -14}, {4, 0}}))
        .Rotation("head", beats({{0, 0}, {2.5f, 0}, {3.25f, -10}, {4, 0}}));
    return c;
}

AnimatorControllerPtr StageController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState({.name = "Idle", .clip = Idle()});
    const std::pair<const char*, AnimationClipPtr> moves[] = {{"Dance1", Dance1()}, {"Dance2", Dance2()},
                                                              {"Dance3", Dance3()}, {"Wave", Wave()},
                                                              {"Clap", Clap()},     {"Twirl", Twirl()}};
    // Only the moves get a trigger. Idle has none here, unlike in CharacterController, so the way
    // back to it is a move's own end.
    for (const auto& [name, motion] : moves) {
        c->AddState({.name = name, .clip = motion, .exitToDefault = true, .exitFade = kFade});
        c->AddTransition({.trigger = name, .to = name, .fade = kFade});
    }
    return c;
}

}  // namespace game::dances
