// The hub level keys never drop: a writer's value only lands when it is higher.
#include <gtest/gtest.h>

#include "core/level_keys.h"
#include "platform/store/prefs.h"
#include "tests/support/harness.h"

using namespace game;

namespace {

TEST(LevelKeys, NeverDrop) {
    struct Case {
        const char* key;
        int stored;  // -1: missing
        int raise;
        int expected;
    };
    const Case cases[] = {
        {levels::kFemale, -1, 1, 1},  // the girl's spa finishing on a fresh install
        {levels::kFemale, 1, 2, 2},   // entering makeup
        {levels::kFemale, 3, 1, 3},   // the spa again after the stage opened
        {levels::kFemale, 3, 2, 3},   // makeup again
        {levels::kFemale, 2, 2, 2},
        {levels::kMale, -1, 1, 1},
        {levels::kMale, 2, 1, 2},     // the boy's spa again after his stage opened
        {levels::kMale, 1, 2, 2},
    };
    for (const Case& c : cases) {
        testing_support::Harness h;
        if (c.stored >= 0) store::Prefs::SetInt(c.key, c.stored);
        levels::Raise(c.key, c.raise);
        h.Frames(1);
        h.ReopenStore();
        EXPECT_EQ(levels::Get(c.key), c.expected) << c.key << " stored " << c.stored << ", raised to " << c.raise;
    }
}

}  // namespace
