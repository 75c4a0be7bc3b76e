// The engine's random generator (one per world, the current engine's), seedable so
// that runs replay exactly.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // Uniform integer in [a, b): the upper bound is excluded; returns a when b <= a.
    static int Range(int a, int b);
    // Uniform float in [a, b]: both bounds included.
    static float Range(float a, float b);
    // Uniform float in [0, 1].
    static float value();

private:
    static uint64_t Next();
};

}  // namespace engine
