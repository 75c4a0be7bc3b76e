// The splash starts the analytics services and opens the main menu after 3 s.
#include "core/splash.h"

#include "tests/core/flow_fixture.h"

namespace {

using flow_test::FlowFixture;

class SplashScene : public FlowFixture {};

TEST_F(SplashScene, StartsAnalyticsAndOpensTheMenuAfterThreeSeconds) {
    h.Load("splash LandScape");
    h.Frames(1);
    EXPECT_TRUE(engine::Log::Contains("Analytics: services started"));
    h.Seconds(2.9f);
    EXPECT_EQ(Scene(), "splash LandScape");
    h.Seconds(0.2f);
    EXPECT_EQ(Scene(), "0.Mainmenu");
}

}  // namespace
