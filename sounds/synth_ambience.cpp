// Seamless noise loops for the spa tools and the stage: water, soap, towel, steam and
// a clock. Each is made a little longer than its loop and crossfaded onto itself.
#include <cmath>
#include <functional>

#include "platform/present/audio/synth.h"
#include "sounds/synth_recipes.h"

namespace game::recipes {
using namespace present::synth;
namespace {

constexpr float kFade = 0.25f;  // seconds of crossfade at the seam

// One channel of a loop: fn(noise, filter, t) per sample, t in seconds.
using Voice = std::function<float(Noise&, Svf&, float)>;

std::vector<float> LoopOf(float seconds, float peak, uint32_t seed, const Voice& fn) {
    Buffer b(seconds, true);
    size_t fade = size_t(kFade * kRate);
    for (int side = 0; side < 2; ++side) {
        Noise noise(seed + uint32_t(side) * 7919u);  // two seeds: a wide, airy stereo image
        Svf filter;
        std::vector<float> x(b.size() + fade);
        for (size_t i = 0; i < x.size(); ++i) x[i] = fn(noise, filter, float(i % b.size()) / kRate);
        LoopCrossfade(x, b.size(), fade);
        (side ? b.right : b.left) = std::move(x);
    }
    return b.Finish(peak);
}

}  // namespace

// Soft running water: pink noise in a mid band, swaying slowly.
std::vector<float> Shower() {
    return LoopOf(3.f, 0.45f, 101, [](Noise& n, Svf& f, float t) {
        f.Set(1800 + 500 * std::sin(2 * kPi * t / 3.f), 0.6f);
        return f.Process(n.Pink()).band * (0.85f + 0.15f * std::sin(2 * kPi * 2 * t / 3.f));
    });
}

// Soap scrubbing: a squishy band of noise in four strokes per second.
std::vector<float> Scrub() {
    return LoopOf(1.f, 0.5f, 202, [](Noise& n, Svf& f, float t) {
        float stroke = std::sin(kPi * 4 * t);
        stroke *= stroke;
        f.Set(1200 + 1000 * stroke, 1.1f);
        return f.Process(n.White()).band * (0.2f + 0.8f * stroke);
    });
}

// A towel rubbing: duller and slower than the soap, two strokes per second.
std::vector<float> Towel() {
    return LoopOf(1.f, 0.45f, 303, [](Noise& n, Svf& f, float t) {
        float stroke = std::sin(kPi * 2 * t);
        stroke *= stroke;
        f.Set(500 + 500 * stroke, 0.8f);
        return f.Process(n.Pink()).band * (0.15f + 0.85f * stroke);
    });
}

// Steam: an airy high hiss with a gentle flutter.
std::vector<float> Steam() {
    return LoopOf(2.f, 0.4f, 404, [](Noise& n, Svf& f, float t) {
        f.Set(4200, 0.9f);
        float flutter = 0.8f + 0.2f * std::sin(2 * kPi * 3 * t) * std::sin(2 * kPi * 0.5f * t);
        return f.Process(n.White()).high * flutter;
    });
}

// A small clock: tick and tock, twice a second.
std::vector<float> Tick() {
    Buffer b(1.f, true);
    for (int k = 0; k < 2; ++k) {
        float hz = k ? 1700.f : 2100.f;
        b.Render(0.5 * k, 0.06, 0, [&](float t) {
            return std::sin(2 * kPi * hz * t) * Pluck(t, 0.0005f, 0.006f) +
                   0.4f * std::sin(2 * kPi * hz * 2.3f * t) * Pluck(t, 0.0005f, 0.003f);
        });
    }
    return b.Finish(0.5f);
}

}  // namespace game::recipes
