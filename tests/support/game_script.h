// Running the game's own scenes in tests: a fresh start of the game's process-wide
// state, and a play script driven in-process the way the game loop runs --script
// (the runner ticks before every frame; screenshots are counted, not drawn).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/char_selection_obj.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "platform/engine/log.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/input.h"
#include "platform/present/screen.h"
#include "platform/present/ui/event_system.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/services/device.h"
#include "platform/services/ui_dump.h"
#include "playscript/play_script.h"
#include "scenes/kit/services_prefab.h"
#include "scenes/scene_registry.h"
#include "tests/support/harness.h"

namespace testing_support {

// What a new app start would give, on the current engine (a harness's fresh world):
// the game's scenes registered in it, input routed, and the in-memory records,
// devices, listener volume and log as on a fresh launch. Every suite that plays the
// game's scenes starts with this; a restart inside one run keeps the log.
inline void FreshGame(bool clearLog = true) {
    scenes::RegisterGameScenes();
    present::Input::Install();
    present::EventSystem::Reset();
    present::AudioListener::SetVolume(1);
    services::Device::Reset();
    if (clearLog) engine::Log::ClearHistory();
    scenes::ResetGameState();
}

// One tap as a player's finger makes it, and as the play-script `tap` does: pressed
// at the centre of the named control for one frame, released, then one more frame,
// so a click's work (a scene load it asked for) has happened when the caller looks.
// False (and a test failure) when the name is not an active control.
inline bool Tap(Harness& h, std::string_view name) {
    engine::GameObject* g = h.Find(name);
    auto* rect = g ? g->GetComponent<present::RectTransform>() : nullptr;
    if (!rect) {
        ADD_FAILURE() << name << (g ? " is not a control" : " is not active");
        return false;
    }
    const engine::Vector2 at = rect->screenRect().center();
    present::Input::PointerDown(at);
    h.Frames(1);
    present::Input::PointerUp(at);
    h.Frames(2);
    return true;
}

// Fixes the screen shape everything lays out from, for one test (back to the
// default size afterwards).
class ScreenShapeScope {
public:
    explicit ScreenShapeScope(engine::Vector2 size) { present::Screen::Set(size); }
    ~ScreenShapeScope() { present::Screen::Set(present::Screen::kDefault); }
};

struct ScriptOutcome {
    bool finished = false;
    bool failed = false;
    std::string error;
    size_t stoppedAt = 0;
    int screenshots = 0;
    std::vector<services::UiDump> uiDumps;  // what each dump-ui saw
};

// Plays a parsed script from `firstScene` on the harness's engine; `restart` in it
// starts the game again from the splash the way the app does (the log kept).
inline ScriptOutcome PlayParsedScript(Harness& h, playscript::PlayScript script, const char* firstScene) {
    ScriptOutcome out;
    FreshGame();
    bool restartAsked = false;
    playscript::PlayScriptRunner::Hooks hooks;
    hooks.screenshot = [&out](const std::string&) { ++out.screenshots; };
    hooks.restart = [&restartAsked] { restartAsked = true; };
    hooks.dumpUi = [&out](const std::string&, std::string*) {
        out.uiDumps.push_back(services::CollectUi());
        return true;
    };
    playscript::PlayScriptRunner runner(std::move(script), std::move(hooks));
    h.Load(firstScene);
    // As the app: a run that skips the splash still gets the ad and analytics services.
    if (std::string_view(firstScene) != game::SceneName::Splash) scenes::BuildServices();
    constexpr int kFrameLimit = 60 * 60 * 20;  // far more than any script needs
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        runner.Tick(Harness::kStep);
        if (runner.finished()) break;
        if (restartAsked) {
            restartAsked = false;
            h.RestartEngine();
            FreshGame(/*clearLog=*/false);  // the run's log goes on
            h.Load("splash LandScape");
        }
        h.Frames(1);
    }
    out.finished = runner.finished();
    out.failed = runner.failed();
    out.error = runner.error();
    out.stoppedAt = runner.current();
    return out;
}

// Plays scripts/<file> from `firstScene` on the harness's engine.
inline ScriptOutcome PlayGameScript(Harness& h, const std::string& file, const char* firstScene) {
    playscript::PlayParseResult parsed = playscript::LoadPlayScript(std::string(MAKEOVER_SOURCE_DIR "/scripts/") + file);
    if (!parsed.ok()) {
        ScriptOutcome out;
        out.failed = true;
        out.error = parsed.error;
        return out;
    }
    return PlayParsedScript(h, std::move(parsed.script), firstScene);
}

}  // namespace testing_support
