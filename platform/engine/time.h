// The frame's clock, sampled once per frame by the engine. Game code reads it here and
// never asks the operating system for the time.
//
// The clock belongs to the engine (its TimeState); Time reads and writes the current
// engine's, so two engines side by side each keep their own. Its fields read like
// plain values (Time::deltaTime * speed, Time::timeScale = 0); with no engine they
// read the defaults and writes go nowhere.
#pragma once

namespace engine {

struct TimeState {
    float deltaTime = 0;          // real frame time (clamped) x timeScale
    float unscaledDeltaTime = 0;  // real frame time (clamped)
    float timeScale = 1;          // 0 stops game time; 4 runs it fourfold
    double time = 0;              // game time since start
    double unscaledTime = 0;      // real time since start
    int frameCount = 0;
};

namespace detail {
// The current engine's clock; set by the engine when it becomes current.
inline TimeState* currentTime = nullptr;
}  // namespace detail

// One field of the current engine's clock.
template <typename T, T TimeState::*Field>
struct TimeField {
    operator T() const {
        static constexpr TimeState kDefaults{};
        return detail::currentTime ? detail::currentTime->*Field : kDefaults.*Field;
    }
    const TimeField& operator=(T value) const {
        if (detail::currentTime) detail::currentTime->*Field = value;
        return *this;
    }
    const TimeField& operator+=(T step) const { return *this = T(*this) + step; }
    const TimeField& operator++() const { return *this += T(1); }
    T get() const { return *this; }
};

struct Time {
    static constexpr TimeField<float, &TimeState::deltaTime> deltaTime{};
    static constexpr TimeField<float, &TimeState::unscaledDeltaTime> unscaledDeltaTime{};
    static constexpr TimeField<float, &TimeState::timeScale> timeScale{};
    static constexpr TimeField<double, &TimeState::time> time{};
    static constexpr TimeField<double, &TimeState::unscaledTime> unscaledTime{};
    static constexpr TimeField<int, &TimeState::frameCount> frameCount{};
    static constexpr float kMaxDelta = 1.f / 3.f;
};

}  // namespace engine
