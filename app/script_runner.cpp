#include "app/script_runner.h"

#include <fmt/core.h>

#include <cstdio>

#include "platform/engine/log.h"
#include "platform/present/backend.h"
#include "platform/present/screen.h"

namespace app {

bool ScriptRunner::Load(const std::string& file, const std::filesystem::path& screenshotDir,
                        std::function<void()> restart) {
    playscript::PlayParseResult parsed = playscript::LoadPlayScript(file);
    if (!parsed.ok()) {
        fmt::print(stderr, "{}\n", parsed.error);
        return false;
    }
    playscript::PlayScriptRunner::Hooks hooks;
    hooks.screenshotDir = screenshotDir.string();
    hooks.restart = std::move(restart);
    // The window (or the headless frame) takes the new size; the screen follows it.
    hooks.resize = [](int w, int h) {
        present::Backend* b = present::Backend::current();
        if (b) return b->Resize(w, h);
        present::Screen::Set({float(w), float(h)});
        return true;
    };
    engine::Log::Info("Script: {}: {} commands", file, parsed.script.commands.size());
    runner_.emplace(std::move(parsed.script), std::move(hooks));
    return true;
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
