// The frame's clock, sampled once per frame by the engine. Game code reads it here and
// never asks the operating system for the time.
#pragma once

namespace engine {

struct Time {
    static inline float deltaTime = 0;          // real frame time (clamped) x timeScale
    static inline float unscaledDeltaTime = 0;  // real frame time (clamped)
    static inline float timeScale = 1;          // 0 stops game time; 4 runs it fourfold
    static inline double time = 0;              // game time since start
    static inline double unscaledTime = 0;      // real time since start
    static inline int frameCount = 0;
    static constexpr float kMaxDelta = 1.f / 3.f;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        time = unscaledTime = 0;
        frameCount = 0;
    }
};

}  // namespace engine
