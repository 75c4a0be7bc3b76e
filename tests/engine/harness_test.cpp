// The test harness itself: fixed clock, store round trips across a restart.
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include "platform/engine/time.h"

using testing_support::Harness;

TEST(Harness, FixedClockAndStoreSurviveARestart) {
    Harness h;
    h.Seconds(2);
    EXPECT_EQ(engine::Time::frameCount, 120);
    EXPECT_NEAR(engine::Time::unscaledTime, 2.0, 1e-5);
    store::Prefs::SetInt("FemaleLevels", 2);
    h.Frames(1);  // committed at the end of the frame
    h.ReopenStore();
    EXPECT_EQ(store::Prefs::GetInt("FemaleLevels"), 2);
}
