// The run's play script (--script): parsed before the game starts, so a syntax error
// stops the run before anything happens, then ticked by the game loop before each
// frame. The language and the runner live in playscript/play_script.h.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "playscript/play_script.h"

namespace app {

class ScriptRunner {
public:
    // Parses `file`; false (the message printed) when it cannot be read or parsed.
    // `restart` is called when the script asks for a restart of the game.
    // 0 when loaded; else the exit code (the message printed): 2 when the file is
    // refused (missing, a folder, a FIFO or device, too large), 1 for a script error.
    int Load(const std::string& file, const std::filesystem::path& screenshotDir, std::function<void()> restart);
    bool loaded() const { return runner_.has_value(); }
    // How many `screenshot` commands the script holds (0 when none is loaded).
    int screenshots() const;

    // Before each engine step: the script's input and checks for that frame.
    void BeforeFrame(float dt);
    // The script ended (or failed): the run stops.
    bool finished() const { return runner_ && runner_->finished(); }
    // 1 after a failure (the message printed once), else 0.
    int exitCode() const { return runner_ && runner_->failed() ? 1 : 0; }

private:
    std::optional<playscript::PlayScriptRunner> runner_;
    bool reported_ = false;
};

}  // namespace app
