// The splash starts the analytics services and opens the main menu after 3 s.
#include "core/splash.h"
#include "platform/services/analytics_service.h"

#include "tests/core/flow_fixture.h"

namespace {

using flow_test::FlowFixture;

class SplashScene : public FlowFixture {};

TEST_F(SplashScene, StartsAnalyticsAndOpensTheMenuAfterThreeSeconds) {
    services::Analytics::Reset();
    h.Load("splash LandScape");
    h.Frames(1);
    EXPECT_TRUE(services::Analytics::initialisationRequested());
    h.Seconds(2.9f);
    EXPECT_EQ(Scene(), "splash LandScape");
    h.Seconds(0.2f);
    EXPECT_EQ(Scene(), "0.Mainmenu");
}

}  // namespace
