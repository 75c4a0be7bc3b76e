// Track evaluation and the clip builders.
#include "platform/present/animator/animation_clip.h"

#include <algorithm>

namespace present {

float AnimationTrack::Evaluate(float t) const {
    // An empty track gives 0 here, before front() and back() would be called on an empty vector.
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // t now lies strictly between the first and last times, so a key later than t exists and has
    // one before it. Where two inner keys share a time, the later one applies at that time, which
    // makes a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float u, const Keyframe& k) { return u < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1;
    // Smooth eases both ends: with keys (0, 0) and (1, 10), t = 0.25 gives 1.5625 instead of the
    // linear 2.5.
    if (interpolation == Interpolation::Smooth) u = u * u * (3 - 2 * u);
    return a.value + (b.value - a.value) * u;
}

AnimationClip& AnimationClip::Track(std::string bone, AnimChannel channel,
                                    std::vector<Keyframe> keys, Interpolation interpolation) {
    // Evaluate searches by time, so keys may be given in any order. A stable sort leaves keys at
    // one time in their given order, which decides the two sides of a jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back({std::move(bone), channel, interpolation, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::Rotation(std::string bone, std::vector<Keyframe> keys,
                                       Interpolation interpolation) {
    return Track(std::move(bone), AnimChannel::Rotation, std::move(keys), interpolation);
}

namespace {
std::vector<Keyframe> component(const std::vector<Keyframe2>& keys, bool y) {
    std::vector<Keyframe> out;
    out.reserve(keys.size());
    for (const Keyframe2& k : keys) out.push_back({k.time, y ? k.value.y : k.value.x});
    return out;
}
}  // namespace

AnimationClip& AnimationClip::Position(std::string bone, const std::vector<Keyframe2>& keys,
                                       Interpolation interpolation) {
    // The name is copied here because the next call moves it away.
    Track(bone, AnimChannel::PositionX, component(keys, false), interpolation);
    return Track(std::move(bone), AnimChannel::PositionY, component(keys, true), interpolation);
}

AnimationClip& AnimationClip::Scale(std::string bone, const std::vector<Keyframe2>& keys,
                                    Interpolation interpolation) {
    Track(bone, AnimChannel::ScaleX, component(keys, false), interpolation);
    return Track(std::move(bone), AnimChannel::ScaleY, component(keys, true), interpolation);
}

}  // namespace present
