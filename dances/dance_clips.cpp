// The figures' ready motions. Keys are written in beats and converted to seconds.
#include "dances/dance_clips.h"

namespace game::dances {
using namespace present;
namespace {

// Seconds, not beats: at 0.5 s a beat the fade takes less than a third of a beat.
constexpr float kFade = 0.15f;
constexpr float kNarrowest = 0.15f;  // the figure's width at the middle of a turn

// Keys given in beats.
std::vector<Keyframe> beats(std::initializer_list<Keyframe> keys) {
    // An initializer list's elements are const, so the keys are copied before their times are
    // scaled.
    std::vector<Keyframe> out(keys);
    for (Keyframe& k : out) k.time *= kBeat;
    return out;
}
// The same conversion for key lists built up in a loop. Each list must pass through exactly one of
// the two helpers: a second pass would halve its times again.
std::vector<Keyframe> inBeats(std::vector<Keyframe> keys) {
    for (Keyframe& k : keys) k.time *= kBeat;
    return keys;
}
std::vector<Keyframe2> beats2(std::initializer_list<Keyframe2> keys) {
    std::vector<Keyframe2> out(keys);
    for (Keyframe2& k : out) k.time *= kBeat;
    return out;
}

// The length is given in beats like the keys: 8 beats become 4 s, the time of a last key at beat
// 8.
std::shared_ptr<AnimationClip> clip(const char* name, float beatsLong, bool loop) {
    return std::make_shared<AnimationClip>(
        AnimationClip{.name = name, .duration = beatsLong * kBeat, .loop = loop});
}

}  // namespace

// Every track ends on the value it began with, so the loop restarts without a jump. The chest is
// widest at beat 4, when the hip is lowest and the arms are furthest out; the head runs on its own
// keys at beats 2 and 6.
AnimationClipPtr Idle() {
    auto c = clip("Idle", 8, true);
    c->Scale("spine", beats2({{0, {1, 1}}, {4, {1.01f, 1.025f}}, {8, {1, 1}}}))
        .Position("hip", beats2({{0, {0, 0}}, {4, {0, -0.01f}}, {8, {0, 0}}}))
        .Rotation("head", beats({{0, 0}, {2, 2}, {6, -2}, {8, 0}}))
        .Rotation("arm_left", beats({{0, 0}, {4, -3}, {8, 0}}))
        .Rotation("arm_right", beats({{0, 0}, {4, 3}, {8, 0}}));
    return c;
}

AnimationClipPtr Dance1() {
    auto c = clip("Dance1", 8, false);
    // A bob: down on every beat, up between.
    std::vector<Keyframe> bob{{0, 0}};
    // Beat b gets the low point and the half beat before it the high one: b = 1 adds 0 at 0.5 and
    // -0.06 at 1. The loop stops at beat 7, so the closing key can bring the hip back to rest at
    // beat 8.
    for (int b = 1; b < 8; ++b) bob.insert(bob.end(), {{float(b) - 0.5f, 0}, {float(b), -0.06f}});
    bob.push_back({8, 0});
    // From beat 1 to beat 7 the arms stay 300 degrees apart, so they swing to the same side
    // together: -170 and 130 on beat 2, -130 and 170 on beat 3.
    c->Rotation("arm_left", beats({{0, 0}, {1, -150}, {2, -170}, {3, -130}, {4, -170},
                                   {5, -130}, {6, -170}, {7, -150}, {8, 0}}))
        .Rotation("arm_right", beats({{0, 0}, {1, 150}, {2, 130}, {3, 170}, {4, 130},
                                      {5, 170}, {6, 130}, {7, 150}, {8, 0}}))
        .Rotation("spine",
                  beats({{0, 0}, {1, 0}, {2, 5}, {3, -5}, {4, 5}, {5, -5}, {6, 5}, {7, 0}, {8, 0}}))
        .Rotation("head",
                  beats({{0, 0}, {2, -4}, {3, 4}, {4, -4}, {5, 4}, {6, -4}, {7, 0}, {8, 0}}))
        .Track("hip", AnimChannel::PositionY, inBeats(bob));
    return c;
}

AnimationClipPtr Dance2() {
    auto c = clip("Dance2", 8, false);
    // Swings to `a` on odd beats and to -a on even ones, from rest to rest. sway(0.15f) puts the
    // hip at 0.15 on beat 1 and at -0.15 on beat 2.
    auto sway = [](float a) {
        return beats({{0, 0}, {1, a}, {2, -a}, {3, a}, {4, -a}, {5, a}, {6, -a}, {7, a}, {8, 0}});
    };
    // The sign passed to sway sets who moves against whom: on beat 1 the hip turns to -6 while the
    // spine turns to 9. The head's keys come a quarter beat later than the sway and against the
    // spine, so it trails the body.
    c->Track("hip", AnimChannel::PositionX, sway(0.15f))
        .Rotation("hip", sway(-6))
        .Rotation("spine", sway(9))
        .Rotation("head", beats({{0, 0}, {1.25f, -5}, {2.25f, 5}, {3.25f, -5}, {4.25f, 5},
                                 {5.25f, -5}, {6.25f, 5}, {7.25f, -5}, {8, 0}}))
        .Rotation("arm_left", beats({{0, 0}, {0.75f, -40}, {4, -30}, {7.25f, -40}, {8, 0}}))
        .Rotation("arm_right", beats({{0, 0}, {0.75f, 40}, {4, 30}, {7.25f, 40}, {8, 0}}))
        .Rotation("leg_left", sway(4))
        .Rotation("leg_right", sway(4));
    return c;
}

AnimationClipPtr Dance3() {
    auto c = clip("Dance3", 8, false);
    std::vector<Keyframe> hop, flapL, flapR, tuckL, tuckR, squash;
    // Six hops, on beats 0 to 5. Whole beats are the landings, half beats the top: there the hip
    // is 0.3 up, the arms are out at 70 degrees, the legs turned 12 and the spine stretched to
    // 1.04. Landing squashes the spine to 0.94. All lists share these times, so a change to one
    // needs the same in the others.
    for (int b = 0; b < 6; ++b) {
        float t = float(b);
        hop.insert(hop.end(), {{t, 0}, {t + 0.5f, 0.3f}});
        flapL.insert(flapL.end(), {{t, -10}, {t + 0.5f, -70}});
        flapR.insert(flapR.end(), {{t, 10}, {t + 0.5f, 70}});
        tuckL.insert(tuckL.end(), {{t, 0}, {t + 0.5f, 12}});
        tuckR.insert(tuckR.end(), {{t, 0}, {t + 0.5f, -12}});
        squash.insert(squash.end(), {{t, 0.94f}, {t + 0.5f, 1.04f}});
    }
    // The loop's last keys lie at beat 5.5, in mid-air. These bring the hip and legs down at beat
    // 6 and hold them there through the turn.
    for (auto* v : {&hop, &tuckL, &tuckR}) v->insert(v->end(), {{6, 0}, {8, 0}});
    // The arms rise once more, level at beat 7, when the turn shows the figure mirrored.
    flapL.insert(flapL.end(), {{6, -10}, {7, -90}, {8, 0}});
    flapR.insert(flapR.end(), {{6, 10}, {7, 90}, {8, 0}});
    // The last landing's squash is released by beat 6.5, where the width is narrowest.
    squash.insert(squash.end(), {{6, 0.94f}, {6.5f, 1}, {8, 1}});
    // On ScaleX two keys share beat 6.5 (3.25 s) and two share 7.5, which makes the width jump
    // between 0.15 and -0.15.
    c->Track("hip", AnimChannel::PositionY, inBeats(hop))
        .Track("spine", AnimChannel::ScaleY, inBeats(squash))
        .Rotation("arm_left", inBeats(flapL))
        .Rotation("arm_right", inBeats(flapR))
        .Rotation("leg_left", inBeats(tuckL))
        .Rotation("leg_right", inBeats(tuckR))
        // The turn: the figure's width flips over and back, as if spinning round. It
        // jumps across the narrowest part instead of passing through zero width, which
        // would make the figure vanish for a frame.
        .Track("hip", AnimChannel::ScaleX,
               beats({{0, 1}, {6, 1}, {6.5f, kNarrowest}, {6.5f, -kNarrowest}, {7, -1},
                      {7.5f, -kNarrowest}, {7.5f, kNarrowest}, {8, 1}}),
               Interpolation::Linear);
    return c;
}

AnimationClipPtr Wave() {
    auto c = clip("Wave", 4, false);
    // After the raise the arm swings between 125 and 165, one swing each half beat (0.25 s). Head
    // and spine hold a slight tilt from beat 0.5 to 3.5 and come back to rest with the arm.
    c->Rotation("arm_right", beats({{0, 0}, {0.5f, 150}, {1, 125}, {1.5f, 165}, {2, 125},
                                    {2.5f, 165}, {3, 125}, {3.5f, 150}, {4, 0}}))
        .Rotation("head", beats({{0, 0}, {0.5f, -6}, {3.5f, -6}, {4, 0}}))
        .Rotation("spine", beats({{0, 0}, {0.5f, -3}, {3.5f, -3}, {4, 0}}));
    return c;
}

AnimatorControllerPtr CharacterController() {
    auto c = std::make_shared<AnimatorController>();
    // Idle loops and has no exit of its own; it is left only through a trigger.
    c->AddState({.name = "Idle", .clip = Idle()});
    const std::pair<const char*, AnimationClipPtr> moves[] = {
        {"Dance1", Dance1()}, {"Dance2", Dance2()}, {"Dance3", Dance3()}, {"Wave", Wave()}};
    for (const auto& [name, motion] : moves)
        c->AddState({.name = name, .clip = motion, .exitToDefault = true, .exitFade = kFade});
    // These names must match the states added above, since each serves as both trigger and target.
    // "Idle" is among them, so a move can also be cut short.
    for (const char* trigger : {"Idle", "Dance1", "Dance2", "Dance3", "Wave"})
        c->AddTransition(
            {.trigger = trigger, .to = trigger, .fade = kFade, .canTransitionToSelf = false});
    return c;
}

}  // namespace game::dances
