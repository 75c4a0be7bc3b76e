#include "app/script_runner.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/present/backend.h"
#include "platform/present/screen.h"
#include "platform/present/warm_heap.h"

namespace app {

int ScriptRunner::Load(const std::string& file, const std::filesystem::path& screenshotDir,
                       std::function<void()> restart) {
    playscript::PlayParseResult parsed = playscript::LoadPlayScript(file);
    if (!parsed.ok()) {
        fmt::print(stderr, "makeover: --script {}\n", parsed.error);
        // A file that is not a script file at all is a bad argument; a script with an
        // error in it is a failed script.
        return parsed.unreadable ? 2 : 1;
    }
    playscript::PlayScriptRunner::Hooks hooks;
    hooks.screenshotDir = screenshotDir.string();
    hooks.restart = std::move(restart);
    // The window (or the headless frame) takes the new size; the screen follows it.
    hooks.resize = [](int w, int h) {
        present::TrimWarmHeap();  // frames of another size: the pages kept for this one go
        present::Backend* b = present::Backend::current();
        if (b) return b->Resize(w, h);
        present::Screen::Set({float(w), float(h)});
        return true;
    };
    engine::Log::Info("Script: {}: {} commands", file, parsed.script.commands.size());
    runner_.emplace(std::move(parsed.script), std::move(hooks));
    return 0;
}

int ScriptRunner::screenshots() const {
    if (!runner_) return 0;
    const auto& commands = runner_->script().commands;
    return int(std::count_if(commands.begin(), commands.end(),
                             [](const playscript::PlayCommand& c) { return c.op == playscript::PlayOp::Screenshot; }));
}

void ScriptRunner::BeforeFrame(float dt) {
    if (!runner_) return;
    runner_->Tick(dt);
    if (runner_->failed() && !reported_) {
        reported_ = true;
        fmt::print(stderr, "{}\n", runner_->error());
    } else if (runner_->finished() && !runner_->failed() && !reported_) {
        reported_ = true;
        engine::Log::Info("Script: {}: finished", runner_->script().file);
    }
}

}  // namespace app
