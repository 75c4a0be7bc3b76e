// Easing curves for tweens: Penner's set plus a spring, indexed by an enum.
//
// Every curve maps progress t in [0, 1] to an eased value with exact end points:
// f(0) == 0 and f(1) == 1, whatever rounding the formula would give. Back, Elastic
// and Spring leave [0, 1] on the way (Back overshoots by the classic 1.70158).
//
//   float y = engine::Evaluate(Ease::OutBack, 0.5f);
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // (sin(t*PI*(0.2+2.5*t^3)) * (1-t)^2.2 + t) * (1 + 1.2*(1-t)): a damped wobble.
    Spring,
    Count
};

inline constexpr int kEaseCount = int(Ease::Count);

// The curves, for 0 < t < 1 (Evaluate handles the end points). Always inline, so that
// loops over many tweens have every one compiled in place (EvaluateInterior): left to
// itself the compiler calls the longer ones out of line once a switch holds them all.
namespace curves {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kBack = 1.70158f;             // classic overshoot, about 10 %
inline constexpr float kBackInOut = kBack * 1.525f;
inline constexpr float kElastic = 2.f * kPi / 3.f;    // period 0.3
inline constexpr float kElasticInOut = 2.f * kPi / 4.5f;

[[gnu::always_inline]] inline float Linear(float t) { return t; }

[[gnu::always_inline]] inline float InSine(float t) { return 1.f - std::cos(t * kPi * 0.5f); }
[[gnu::always_inline]] inline float OutSine(float t) { return std::sin(t * kPi * 0.5f); }
[[gnu::always_inline]] inline float InOutSine(float t) { return -(std::cos(kPi * t) - 1.f) * 0.5f; }

// Powers: In is t^n, Out mirrors it, InOut joins the two halves at 0.5.
template <int N>
[[gnu::always_inline]] inline float Pow(float x) {
    float r = x;
    for (int i = 1; i < N; ++i) r *= x;
    return r;
}
template <int N>
[[gnu::always_inline]] inline float InPow(float t) { return Pow<N>(t); }
template <int N>
[[gnu::always_inline]] inline float OutPow(float t) { return 1.f - Pow<N>(1.f - t); }
template <int N>
[[gnu::always_inline]] inline float InOutPow(float t) {
    if (t < 0.5f) return float(1 << (N - 1)) * Pow<N>(t);
    return 1.f - Pow<N>(2.f - 2.f * t) * 0.5f;
}

[[gnu::always_inline]] inline float InExpo(float t) { return std::exp2(10.f * t - 10.f); }
[[gnu::always_inline]] inline float OutExpo(float t) { return 1.f - std::exp2(-10.f * t); }
[[gnu::always_inline]] inline float InOutExpo(float t) {
    if (t < 0.5f) return std::exp2(20.f * t - 10.f) * 0.5f;
    return (2.f - std::exp2(10.f - 20.f * t)) * 0.5f;
}

[[gnu::always_inline]] inline float InCirc(float t) { return 1.f - std::sqrt(1.f - t * t); }
[[gnu::always_inline]] inline float OutCirc(float t) { return std::sqrt(1.f - (t - 1.f) * (t - 1.f)); }
[[gnu::always_inline]] inline float InOutCirc(float t) {
    if (t < 0.5f) return (1.f - std::sqrt(1.f - 4.f * t * t)) * 0.5f;
    float u = 2.f - 2.f * t;
    return (std::sqrt(1.f - u * u) + 1.f) * 0.5f;
}

[[gnu::always_inline]] inline float InBack(float t) { return t * t * ((kBack + 1.f) * t - kBack); }
[[gnu::always_inline]] inline float OutBack(float t) {
    float u = t - 1.f;
    return 1.f + u * u * ((kBack + 1.f) * u + kBack);
}
[[gnu::always_inline]] inline float InOutBack(float t) {
    if (t < 0.5f) {
        float u = 2.f * t;
        return u * u * ((kBackInOut + 1.f) * u - kBackInOut) * 0.5f;
    }
    float u = 2.f * t - 2.f;
    return (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f) * 0.5f;
}

[[gnu::always_inline]] inline float InElastic(float t) { return -std::exp2(10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * kElastic); }
[[gnu::always_inline]] inline float OutElastic(float t) { return std::exp2(-10.f * t) * std::sin((10.f * t - 0.75f) * kElastic) + 1.f; }
[[gnu::always_inline]] inline float InOutElastic(float t) {
    float s = std::sin((20.f * t - 11.125f) * kElasticInOut);
    if (t < 0.5f) return -std::exp2(20.f * t - 10.f) * s * 0.5f;
    return std::exp2(10.f - 20.f * t) * s * 0.5f + 1.f;
}

[[gnu::always_inline]] inline float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
[[gnu::always_inline]] inline float InBounce(float t) { return 1.f - OutBounce(1.f - t); }
[[gnu::always_inline]] inline float InOutBounce(float t) {
    if (t < 0.5f) return (1.f - OutBounce(1.f - 2.f * t)) * 0.5f;
    return (1.f + OutBounce(2.f * t - 1.f)) * 0.5f;
}

[[gnu::always_inline]] inline float Spring(float t) {
    float u = 1.f - t;
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1.f + 1.2f * u);
}

}  // namespace curves

// A curve for 0 < t < 1; the end points are handled by Evaluate.
using EaseFn = float (*)(float t);

// The table behind Evaluate, one entry per Ease in enum order.
extern const EaseFn kEaseTable[kEaseCount];

inline float Evaluate(Ease e, float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return kEaseTable[static_cast<uint8_t>(e)](t);
}

// The curve alone through a switch, for 0 < t < 1 (no end-point tests): for loops that
// already know t is inside, where a call per value would cost more than the curve.
// An out-of-range ease reads as one of the curves (Count as Linear).
[[gnu::always_inline]] inline float EvaluateInterior(Ease e, float t) {
    using namespace curves;
    static_assert((kEaseCount & (kEaseCount - 1)) == 0, "the mask below needs a power of two");
    // The mask lets the switch go without a range test.
    switch (Ease(static_cast<uint8_t>(e) & (kEaseCount - 1))) {
        case Ease::Linear: return t;
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return OutSine(t);
        case Ease::InOutSine: return InOutSine(t);
        case Ease::InQuad: return InPow<2>(t);
        case Ease::OutQuad: return OutPow<2>(t);
        case Ease::InOutQuad: return InOutPow<2>(t);
        case Ease::InCubic: return InPow<3>(t);
        case Ease::OutCubic: return OutPow<3>(t);
        case Ease::InOutCubic: return InOutPow<3>(t);
        case Ease::InQuart: return InPow<4>(t);
        case Ease::OutQuart: return OutPow<4>(t);
        case Ease::InOutQuart: return InOutPow<4>(t);
        case Ease::InQuint: return InPow<5>(t);
        case Ease::OutQuint: return OutPow<5>(t);
        case Ease::InOutQuint: return InOutPow<5>(t);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return OutExpo(t);
        case Ease::InOutExpo: return InOutExpo(t);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return OutCirc(t);
        case Ease::InOutCirc: return InOutCirc(t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return OutBack(t);
        case Ease::InOutBack: return InOutBack(t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOutBounce(t);
        case Ease::Spring: return Spring(t);
        case Ease::Count: break;
    }
    return t;
}

// Evaluate's values through the switch: the curve compiled in place.
[[gnu::always_inline]] inline float EvaluateInline(Ease e, float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return EvaluateInterior(e, t);
}

// "OutBack", "InOutBounce", ... for logs and test names; "?" when out of range.
const char* EaseName(Ease e);

}  // namespace engine
