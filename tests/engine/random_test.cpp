/*
 * Draws many values from a seeded generator and checks that integer ranges leave out their upper
 * bound, float ranges stay within both, and reseeding with the same number replays the same draws.
 */
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/engine.h"

using engine::Random;

TEST(Random, IntegerRangeExcludesUpperBound) {
    engine::Engine world;  // the generator is the world's
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-2, -1), -2);
}

TEST(Random, FloatRangeStaysInsideBothBounds) {
    engine::Engine world;
    Random::InitState(11);
    // These start at the opposite ends, so the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = Random::Range(0.f, 1.f);
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(Random, SameSeedReplaysSameSequence) {
    engine::Engine world;
    Random::InitState(42);
    int a[8];
    for (int& v : a) v = Random::Range(0, 1000000);
    Random::InitState(42);
    for (int v : a) EXPECT_EQ(Random::Range(0, 1000000), v);
}
