#include "platform/engine/random.h"

#include "platform/engine/engine.h"

namespace engine {
namespace {
// xoshiro256** seeded through splitmix64: small, fast, identical on every platform.
// The state is the current engine's (Engine::randomState()).
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) {
    for (auto& s : Engine::Current().randomState()) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        s = z ^ (z >> 31);
    }
}

uint64_t Random::Next() {
    uint64_t (&state)[4] = Engine::Current().randomState();
    uint64_t result = rotl(state[1] * 5, 7) * 9;
    uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = rotl(state[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = Next(); while (r >= limit);
    return int(int64_t(a) + int64_t(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return float(Next() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

}  // namespace engine
