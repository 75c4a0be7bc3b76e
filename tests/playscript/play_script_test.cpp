// Play scripts: the language (every command, comments, errors with their line).
#include "playscript/play_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace playscript {
namespace {

using engine::Vector2;

// Feeds script text to ParsePlayScript and file paths to LoadPlayScript, then checks the commands,
// the line numbers and the wording of the errors that come back. Tables drive the larger tests: a
// row is one input with its expected result, and SCOPED_TRACE names the row that failed. This
// helper parses a text of a single command. A failed parse is reported without stopping the test,
// so the caller's own checks still run on a default command. The last test works on real files in
// a temporary folder, which it removes at the end.
PlayCommand only(std::string_view text) {
    PlayParseResult r = ParsePlayScript(text, "t.play");
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.script.commands.size(), 1u);
    // The EXPECT above does not leave the function, so an empty list can get here; indexing it
    // would be undefined behaviour.
    return r.script.commands.empty() ? PlayCommand{} : r.script.commands[0];
}

// A row names the fields its command fills and leaves the rest at zero or empty. The loop compares
// them all, so a parser that writes into the wrong field fails too. Two bare numbers after tap or
// press are a point, as in `tap 640 360.5`; quotes keep "12 34" a name, and `Female 0` is a name
// as well.
TEST(PlayScriptParse, EveryCommand) {
    struct Case {
        const char* line;
        PlayOp op;
        // Names may hold spaces without quotes. In `drag Big Sponge 1 2 0` the last three words
        // are the numbers, which leaves Big Sponge as the name, (1, 2) as the point and 0 as the
        // seconds.
        std::string name;
        Vector2 point;
        float seconds;
        // With set-pref the first word is the key and the rest is the text: `Name Lily Rose`
        // splits into Name and Lily Rose. The text of `type` keeps its double space and its #1, so
        // a # in the middle of a line opens no comment.
        std::string key, text;
    } cases[] = {
        {"tap PlayBtn", PlayOp::Tap, "PlayBtn", {}, 0, "", ""},
        {"tap splash Logo", PlayOp::Tap, "splash Logo", {}, 0, "", ""},
        {"tap 640 360.5", PlayOp::Tap, "", {640, 360.5f}, 0, "", ""},
        {"tap \"12 34\"", PlayOp::Tap, "12 34", {}, 0, "", ""},
        {"tap Female 0", PlayOp::Tap, "Female 0", {}, 0, "", ""},
        {"press Sponge", PlayOp::Press, "Sponge", {}, 0, "", ""},
        {"press 10 20", PlayOp::Press, "", {10, 20}, 0, "", ""},
        {"move 100 -20 0.5", PlayOp::Move, "", {100, -20}, 0.5f, "", ""},
        {"release", PlayOp::Release, "", {}, 0, "", ""},
        {"drag Sponge 400 300 1.5", PlayOp::Drag, "Sponge", {400, 300}, 1.5f, "", ""},
        {"drag Big Sponge 1 2 0", PlayOp::Drag, "Big Sponge", {1, 2}, 0, "", ""},
        {"hold NextBtn 2", PlayOp::Hold, "NextBtn", {}, 2, "", ""},
        {"wait 0.25", PlayOp::Wait, "", {}, 0.25f, "", ""},
        {"type Hello  world #1", PlayOp::Type, "", {}, 0, "", "Hello  world #1"},
        {"set-pref Privacy_Lock 1", PlayOp::SetPref, "", {}, 0, "Privacy_Lock", "1"},
        {"set-pref Name Lily Rose", PlayOp::SetPref, "", {}, 0, "Name", "Lily Rose"},
        {"screenshot menu.png", PlayOp::Screenshot, "", {}, 0, "", "menu.png"},
        {"expect-scene 0.Mainmenu", PlayOp::ExpectScene, "", {}, 0, "", "0.Mainmenu"},
        {"expect-scene splash LandScape", PlayOp::ExpectScene, "", {}, 0, "", "splash LandScape"},
        {"expect-active MainPanel", PlayOp::ExpectActive, "", {}, 0, "", "MainPanel"},
        {"expect-pref FemaleLevels 2", PlayOp::ExpectPref, "", {}, 0, "FemaleLevels", "2"},
        {"expect-log Ad Finished. Rewarding player...", PlayOp::ExpectLog, "", {}, 0, "",
         "Ad Finished. Rewarding player..."},
        {"expect-inactive Next", PlayOp::ExpectInactive, "", {}, 0, "", "Next"},
        {"expect-text Title Well done!", PlayOp::ExpectText, "Title", {}, 0, "", "Well done!"},
        {"expect-text \"Star Text\" \"  3 \"", PlayOp::ExpectText, "Star Text", {}, 0, "", "  3 "},
        {"expect-no-pref Lock_Shirt2", PlayOp::ExpectNoPref, "", {}, 0, "Lock_Shirt2", ""},
        {"restart", PlayOp::Restart, "", {}, 0, "", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        PlayCommand got = only(c.line);
        EXPECT_EQ(got.op, c.op);
        EXPECT_EQ(got.name, c.name);
        // The coordinates in the table, such as 360.5, have exact float values, so plain equality
        // is enough here.
        EXPECT_EQ(got.point, c.point);
        EXPECT_FLOAT_EQ(got.seconds, c.seconds);
        EXPECT_EQ(got.key, c.key);
        EXPECT_EQ(got.text, c.text);
        // Lines count from 1, even for a text without a newline.
        EXPECT_EQ(got.line, 1);
    }
}

// The quotes are taken off the text, which reads 42, and are remembered in the quoted flag. That
// flag is what tells "42" from a bare 42.
TEST(PlayScriptParse, KeysAndQuotedValues) {
    EXPECT_EQ(only("key back").keyCode, present::Key::Back);
    EXPECT_EQ(only("key enter").keyCode, present::Key::Enter);
    PlayCommand quoted = only("set-pref Code \"42\"");
    EXPECT_TRUE(quoted.quoted);
    EXPECT_EQ(quoted.text, "42");
    EXPECT_FALSE(only("set-pref Code 42").quoted);
}

// Skipped lines still count: comment 1, empty 2, spaces 3, tap 4, indented comment 5, wait 6. A
// command's line is therefore its line in the file, not its position in the list.
TEST(PlayScriptParse, CommentsAndBlankLinesAreSkippedAndLinesCounted) {
    PlayParseResult r = ParsePlayScript("# a demo\n\n   \ntap A\r\n  # indented comment\n\twait 1\n", "t.play");
    ASSERT_TRUE(r.ok()) << r.error;
    // An ASSERT, because the checks below index commands 0 and 1.
    ASSERT_EQ(r.script.commands.size(), 2u);
    EXPECT_EQ(r.script.commands[0].line, 4);
    // The tap line ends in \r\n; a name of exactly A shows that the carriage return is not part of
    // it.
    EXPECT_EQ(r.script.commands[0].name, "A");
    EXPECT_EQ(r.script.commands[1].line, 6);
    EXPECT_TRUE(ParsePlayScript("", "e.play").ok());
}

TEST(PlayScriptParse, SyntaxErrorsNameTheirLineAndKeepNothing) {
    struct Case {
        // A usage error covers a wrong count of words, a drag number that does not parse and a
        // quote left open. A bad time in wait or hold is quoted back instead, and -1 counts as
        // bad. `drag 1 2 3` fails because its three words leave no name. Commands are
        // case-sensitive, so `Tap` is unknown.
        const char* text;
        const char* error;
    } cases[] = {
        {"tap A\nfly away\n", "s.play:2: unknown command \"fly\""},
        {"tap\n", "s.play:1: tap: expected tap NAME or tap X Y"},
        {"\n\nwait soon\n", "s.play:3: wait: \"soon\" is not a number of seconds"},
        {"wait -1\n", "s.play:1: wait: \"-1\" is not a number of seconds"},
        {"wait\n", "s.play:1: wait: expected wait SECONDS"},
        {"move 1 2\n", "s.play:1: move: expected move X Y SECONDS"},
        {"move 1 2 3 4\n", "s.play:1: move: expected move X Y SECONDS"},
        {"drag 1 2 3\n", "s.play:1: drag: expected drag NAME X Y SECONDS"},
        {"drag A 1 x 3\n", "s.play:1: drag: expected drag NAME X Y SECONDS"},
        {"hold A\n", "s.play:1: hold: expected hold NAME SECONDS"},
        {"hold A later\n", "s.play:1: hold: \"later\" is not a number of seconds"},
        {"release now\n", "s.play:1: release: takes no arguments"},
        {"key escape\n", "s.play:1: key: unknown key \"escape\""},
        {"type\n", "s.play:1: type: expected type TEXT"},
        {"set-pref Key\n", "s.play:1: set-pref: expected set-pref KEY VALUE"},
        {"expect-pref\n", "s.play:1: expect-pref: expected expect-pref KEY VALUE"},
        {"screenshot\n", "s.play:1: screenshot: expected screenshot FILE"},
        {"expect-scene\n", "s.play:1: expect-scene: expected expect-scene NAME"},
        {"expect-log   \n", "s.play:1: expect-log: expected expect-log TEXT"},
        {"Tap A\n", "s.play:1: unknown command \"Tap\""},
        {"expect-inactive\n", "s.play:1: expect-inactive: expected expect-inactive NAME"},
        {"expect-text Title\n", "s.play:1: expect-text: expected expect-text NAME TEXT"},
        {"expect-text \"Big Title Done\n", "s.play:1: expect-text: expected expect-text NAME TEXT"},
        {"expect-no-pref\n", "s.play:1: expect-no-pref: expected expect-no-pref KEY"},
        {"expect-no-pref A B\n", "s.play:1: expect-no-pref: expected expect-no-pref KEY"},
        {"restart now\n", "s.play:1: restart: takes no arguments"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        PlayParseResult r = ParsePlayScript(c.text, "s.play");
        EXPECT_FALSE(r.ok());
        // A prefix match: the table fixes file, line and reason, while the message may go on after
        // them.
        EXPECT_TRUE(r.error.starts_with(c.error)) << r.error;
        EXPECT_TRUE(r.script.commands.empty());
    }
}

// The message has a path but no line number, since no line was read.
TEST(PlayScriptParse, UnreadableFileIsAnError) {
    PlayParseResult r = LoadPlayScript("/nonexistent/x.play");
    EXPECT_EQ(r.error, "/nonexistent/x.play: no such file");
}

// A shipped script must parse and hold at least one command. A new script is not covered until its
// name is added to this list.
TEST(PlayScriptParse, ShippedScriptsParse) {
    for (const char* file : {"demo.play", "engine_demo.play", "flow.play", "spa.play", "makeup.play", "dressup.play", "game.play"}) {
        SCOPED_TRACE(file);
        // MAKEOVER_SOURCE_DIR has to be a string literal from the build, because it is joined to
        // "/scripts/" by literal concatenation.
        PlayParseResult r = LoadPlayScript(std::string(MAKEOVER_SOURCE_DIR "/scripts/") + file);
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_FALSE(r.script.commands.empty());
    }
}

// Only a regular script file of a sane size is read: /dev/zero would be read until
// memory runs out, a folder ran as "0 commands", a FIFO would wait for ever.
TEST(PlayScriptFile, OnlyARegularFileIsReadAndAnythingElseIsRefusedUnread) {
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("makeover-script-kinds-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path fifo = dir / "fifo.play";
    // An ASSERT, since without the FIFO its row would fail for a different reason than the one
    // tested.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path big = dir / "big.play";
    // One byte over the limit is the smallest size that must be refused, and a text of # signs is
    // a plain comment, so size is the one thing wrong with it. The unnamed stream closes at the
    // end of the statement, so the file is complete before it is loaded.
    std::ofstream(big) << std::string(kMaxScriptBytes + 1, '#');
    const fs::path good = dir / "good.play";
    std::ofstream(good) << "wait 1\n";
    struct Case {
        fs::path file;
        const char* reason;  // nullptr: loads
    };
    for (const Case& c : {Case{"/dev/zero", "is not a regular file"}, Case{dir, "is a folder, not a file"},
                          Case{fifo, "is not a regular file"}, Case{big, "is larger than 1048576 bytes"},
                          Case{dir / "none.play", "no such file"}, Case{good, nullptr}}) {
        SCOPED_TRACE(c.file.string());
        PlayParseResult r = LoadPlayScript(c.file.string());
        if (!c.reason) {
            EXPECT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(r.script.commands.size(), 1u);
            continue;
        }
        // The unreadable flag marks a file that could not be read.
        EXPECT_TRUE(r.unreadable);
        EXPECT_EQ(r.error, c.file.string() + ": " + c.reason);
    }
    // The EXPECT checks above do not return, so the folder is removed even when a row fails.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace playscript
