// Play scripts: scripted input and checks for headless play-throughs (docs/scripting.md).
//
// One command a line; blank lines and lines starting with '#' are skipped:
//   tap NAME | tap X Y            press this frame, release the next
//   press NAME | press X Y        pointer down and held
//   move X Y SECONDS              the held pointer glides there, one step per frame
//   release                       pointer up where it is
//   drag NAME X Y SECONDS         press on NAME, move to X Y over SECONDS, release
//   hold NAME SECONDS             press on NAME, keep it down, release
//   wait SECONDS                  let game frames pass
//   key back                      the back key (Escape); also enter, backspace, left,
//                                 right, home, end, delete
//   type TEXT                     typed text (the rest of the line)
//   set-pref KEY VALUE            int if VALUE reads as one, else float, else string
//   screenshot FILE               the next drawn frame as PNG
//   resize W H                    the window (or headless frame) becomes W x H pixels
//   dump-ui FILE                  the tappable controls and colliders as JSON
//   expect-scene NAME | expect-active NAME | expect-pref KEY VALUE | expect-log TEXT
//   expect-inactive NAME          no active object of that name (inactive or absent)
//   expect-text NAME TEXT         the text control NAME (or its label) shows TEXT
//   expect-no-pref KEY            KEY is not stored
//   restart                       the game torn down and started again from the splash
//   set-remote KEY VALUE          a remote setting ("showAds" true) from now on
//   set-net online|offline        network reachability fixed
//   set-ping MS|none              every later ping answers in MS ms, or never
//   set-ad NETWORK [fill F] [viewer watches|closes-early|skips]
//                                 a simulated network's fill rate (0..1) and viewer;
//                                 NETWORK is admob, vendor, ironsource or applovin
//   expect-file PATH              PATH exists in the data folder ('*' matches in the
//                                 last part: "Fernwick/TempImages*.png")
// NAME is the rest of the line (it may hold blanks; quotes around it are optional and
// force a name that looks like two numbers to be read as a name).
//
// The whole script is parsed before anything runs, so a syntax error is reported with
// its line and nothing happens. The runner is a per-frame state machine: the game
// loop calls Tick() before each engine step; it feeds that frame's input events and
// checks expectations against the state the previous frames left. After each command
// one frame passes before the next starts. A failed expectation or an unknown name
// stops the run with "file:line: command: message".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/present/input.h"

namespace playscript {

enum class PlayOp {
    Tap, Press, Move, Release, Drag, Hold, Wait, Key, Type, SetPref, Screenshot,
    ExpectScene, ExpectActive, ExpectPref, ExpectLog, ExpectInactive, ExpectText, ExpectNoPref,
    Restart, Resize, DumpUi, SetRemote, SetNet, SetPing, SetAd, ExpectFile,
};

// The script's name for each command ("tap", "expect-scene", ...).
std::string_view PlayOpName(PlayOp op);

struct PlayCommand {
    PlayOp op = PlayOp::Wait;
    int line = 0;
    std::string name;        // object name (tap, press, drag, hold), or empty for a point
    engine::Vector2 point;   // tap / press point, or the move / drag destination
    float seconds = 0;       // move, drag, hold, wait
    present::Key keyCode = present::Key::Back;  // key
    std::string key;         // set-pref, expect-pref, expect-no-pref, set-remote; set-ad's network
    float fill = -1;         // set-ad (-1: unchanged)
    bool quoted = false;     // the value was written in quotes: always a string
    std::string text;        // type, set-pref / expect-pref value, screenshot / dump-ui
                             // file, expect-scene / expect-active / expect-inactive name,
                             // expect-log / expect-text text (resize: W and H in `point`)
};

struct PlayScript {
    std::string file;  // as given, for messages
    std::vector<PlayCommand> commands;
};

struct PlayParseResult {
    PlayScript script;
    std::string error;  // "file:line: message"; empty when the script parsed
    bool unreadable = false;  // the file itself was refused (not a regular file, too large, missing)
    bool ok() const { return error.empty(); }
};

PlayParseResult ParsePlayScript(std::string_view text, std::string file);
// Scripts are small: a larger file is refused unread.
inline constexpr size_t kMaxScriptBytes = size_t(1) << 20;
// Reads and parses a file. Only a regular file of at most kMaxScriptBytes is read; a
// folder, a FIFO, a device or a missing file is an error "file: <reason>" (unreadable).
PlayParseResult LoadPlayScript(const std::string& path);

// Screen point (pixels, y down) of the first active object or control of that name:
// the centre of a control's screen rectangle, else the centre of a world object's
// collider, else its position, through the main camera. nullopt when no such object.
std::optional<engine::Vector2> ResolveScreenPoint(std::string_view name);

class PlayScriptRunner {
public:
    struct Hooks {
        // Name to screen point; defaults to ResolveScreenPoint.
        std::function<std::optional<engine::Vector2>(std::string_view)> resolve;
        // Saves the next drawn frame; defaults to present::Graphics::RequestScreenshot.
        std::function<void(const std::string& path)> screenshot;
        std::string screenshotDir;  // FILE of `screenshot` and `dump-ui` is placed here when set
        // Tears the game down and starts it again from the splash on the same data
        // folder, before the next frame; `restart` fails when it is not set.
        std::function<void()> restart;
        // Resizes the output; defaults to present::Screen::Set (no window to resize).
        // False when the size cannot be had (the command fails).
        std::function<bool(int width, int height)> resize;
        // Writes the tappable controls as JSON; defaults to WriteUiDump (ui_dump.h).
        std::function<bool(const std::string& path, std::string* why)> dumpUi;
    };

    explicit PlayScriptRunner(PlayScript script);
    PlayScriptRunner(PlayScript script, Hooks hooks);

    // Runs the script's part of the frame about to be stepped; `dt` is that frame's
    // real time (the fixed step in headless runs).
    void Tick(float dt);

    bool finished() const { return state_ == State::Done || state_ == State::Failed; }
    bool failed() const { return state_ == State::Failed; }
    const std::string& error() const { return error_; }
    // 0 when the script ran to its end, 1 after a failure, -1 while running.
    int exitCode() const { return failed() ? 1 : finished() ? 0 : -1; }
    // Index of the command running now (commands().size() once done).
    size_t current() const { return index_; }
    const PlayScript& script() const { return script_; }
    bool pointerHeld() const { return held_; }  // the script's pointer is down

private:
    enum class State { Begin, Running, Settle, Done, Failed };
    // Starts the current command (its first frame); false when it failed.
    bool Begin(const PlayCommand& c);
    // A later frame of the current command; true when the command is complete.
    bool Continue(const PlayCommand& c, float dt);
    bool Fail(const PlayCommand& c, const std::string& message);
    // FILE of screenshot and dump-ui: in screenshotDir when relative, its folder made.
    std::string OutputPath(const std::string& file) const;
    std::optional<engine::Vector2> Resolve(const PlayCommand& c);
    bool Expect(const PlayCommand& c);

    PlayScript script_;
    Hooks hooks_;
    State state_ = State::Begin;
    size_t index_ = 0;
    std::string error_;

    // Progress of the running command.
    int step_ = 0;           // frames of the command done so far
    double elapsed_ = 0;     // seconds of its timed part
    engine::Vector2 from_;   // glide start
    engine::Vector2 at_;     // pointer position now
    bool glided_ = false;    // drag: the glide reached its end
    bool held_ = false;
};

}  // namespace playscript
