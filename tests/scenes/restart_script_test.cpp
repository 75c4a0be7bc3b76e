// `restart` in a play script: the game torn down and started again from the splash in
// the same process, the stored preferences kept and the in-memory state fresh.
#include <gtest/gtest.h>

#include "tests/support/game_script.h"

using namespace game;

namespace {

using game::GameManager;
using game::CharSelectionObj;

TEST(RestartScript, StartsFromTheSplashKeepingPrefsAndForgettingTheRun) {
    testing_support::Harness h;
    const char* script =
        "wait 3.5\n"
        "expect-scene 0.Mainmenu\n"
        "tap Accept\n"
        "set-pref FemaleLevels 3\n"
        "tap PlayBtn\n"
        "wait 2.2\n"
        "tap PAnel\n"
        "wait 0.5\n"
        "expect-scene 1.CharacterSelection\n"
        "type Mia\n"
        "tap Tick\n"
        "tap Female1\n"
        "restart\n"
        "expect-scene splash LandScape\n"
        "wait 3.5\n"
        "expect-scene 0.Mainmenu\n"
        // Accepted before the restart: the popup stays closed.
        "expect-inactive PrivacyPolicy\n"
        "expect-pref FemaleLevels 3\n"
        "expect-pref Privacy_Lock 1\n";
    playscript::PlayParseResult parsed = playscript::ParsePlayScript(script, "restart.play");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    auto out = testing_support::PlayParsedScript(h, std::move(parsed.script), "splash LandScape");
    EXPECT_TRUE(out.finished) << "stopped at command " << out.stoppedAt;
    EXPECT_FALSE(out.failed) << out.error;
    // The name and the choice belonged to the run before.
    EXPECT_FALSE(GameManager::Instance().CharName.has_value());
    EXPECT_FALSE(CharSelectionObj::record.Female_Bool);
}

}  // namespace
