// Keyframed motion of a figure's bones.
//
// A clip holds tracks; each track drives one channel (local x, y, rotation in
// degrees, scale x, y) of one bone, named by path under the animator's object
// ("arm_left", or "body/arm_left" to pick one child path). By default values are
// offsets from the pose the bone had when the animator bound it (added to position
// and rotation, multiplying scale), so one clip fits figures of different builds;
// `absolute` clips write the values as they are.
//
//   auto clip = std::make_shared<AnimationClip>(AnimationClip{.name = "Hop", .duration = 1});
//   clip->Position("hip", {{0, {0, 0}}, {0.5f, {0, 0.3f}}, {1, {0, 0}}})
//       .Rotation("head", {{0, 0}, {1, 10}}, Interpolation::Linear);
//
// Between keys a track moves linearly or eases in and out (Smooth); before the first
// key and after the last it holds their values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace present {

enum class AnimChannel { PositionX, PositionY, Rotation, ScaleX, ScaleY };
constexpr int kAnimChannelCount = 5;

enum class Interpolation { Linear, Smooth };

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct Keyframe2 {
    float time = 0;
    engine::Vector2 value;
};

struct AnimationTrack {
    std::string bone;
    AnimChannel channel = AnimChannel::Rotation;
    Interpolation interpolation = Interpolation::Smooth;
    std::vector<Keyframe> keys;  // sorted by time
    float Evaluate(float t) const;
};

struct AnimationClip {
    std::string name;
    float duration = 1;  // seconds
    bool loop = true;
    bool absolute = false;
    std::vector<AnimationTrack> tracks;

    AnimationClip& Track(std::string bone, AnimChannel channel, std::vector<Keyframe> keys,
                         Interpolation interpolation = Interpolation::Smooth);
    AnimationClip& Rotation(std::string bone, std::vector<Keyframe> keys,
                            Interpolation interpolation = Interpolation::Smooth);
    AnimationClip& Position(std::string bone, const std::vector<Keyframe2>& keys,
                            Interpolation interpolation = Interpolation::Smooth);
    AnimationClip& Scale(std::string bone, const std::vector<Keyframe2>& keys,
                         Interpolation interpolation = Interpolation::Smooth);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace present
