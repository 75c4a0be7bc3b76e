// The example of docs/scripting.md is a script that works: read from the document
// and played from the menu on a fresh install.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/game_script.h"

namespace {

// The first fenced block after the "### Example" heading.
std::string DocsExample() {
    std::ifstream in(MAKEOVER_SOURCE_DIR "/docs/scripting.md");
    std::stringstream all;
    all << in.rdbuf();
    const std::string doc = all.str();
    const size_t heading = doc.find("### Example");
    const size_t open = doc.find("```\n", heading);
    const size_t close = doc.find("```", open + 4);
    if (heading == std::string::npos || open == std::string::npos || close == std::string::npos) return {};
    return doc.substr(open + 4, close - open - 4);
}

TEST(DocsExample, PlaysToTheEndFromTheMenu) {
    const std::string text = DocsExample();
    ASSERT_FALSE(text.empty()) << "no example block in docs/scripting.md";
    playscript::PlayParseResult parsed = playscript::ParsePlayScript(text, "docs/scripting.md");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    testing_support::Harness h;
    auto out = testing_support::PlayParsedScript(h, std::move(parsed.script), "0.Mainmenu");
    EXPECT_TRUE(out.finished) << "stopped at command " << out.stoppedAt;
    EXPECT_FALSE(out.failed) << out.error;
    EXPECT_EQ(out.screenshots, 1);
}

}  // namespace
