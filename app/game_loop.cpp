#include "app/game_loop.h"
#include "core/scene_names.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>

#include "app/script_runner.h"
#include "core/sound_switch.h"
#include "app/sdl_input.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/audio/audio.h"
#include "platform/present/backend.h"
#include "platform/present/graphics.h"
#include "platform/present/input.h"
#include "platform/present/raster_disk_cache.h"
#include "platform/present/raster_prune.h"
#include "platform/present/svg_raster.h"
#include "platform/present/texture_cache.h"
#include "platform/present/warm_heap.h"
#include "platform/present/ui/text_disk_cache.h"
#include "platform/present/ui/text_raster.h"
#include "platform/present/sdl/sdl_render_device.h"  // Backend holds the device by unique_ptr
#include "platform/services/ads/sim_network.h"
#include "platform/services/device.h"
#include "platform/services/settings.h"
#include "platform/store/prefs.h"
#include "scenes/kit/achievement_overlay.h"
#include "scenes/kit/services_prefab.h"
#include "scenes/scene_registry.h"

namespace app {
namespace {

constexpr const char* kFirstScene = game::SceneName::Splash;

// --scene, else the game's splash.
std::string firstScene(const Options& o) { return o.scene.empty() ? kFirstScene : o.scene; }

}  // namespace

int RunGame(const Options& o) {
    using services::Device;
    Device::SetHeadless(o.headless);
    Device::SetFolders(o.dataDir, o.cacheDir);
    // The terminal shows warnings and errors (everything with --verbose); the whole log
    // goes to a file in the data folder.
    engine::Log::SetConsoleLevel(o.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warn);
    {
        std::error_code made;
        std::filesystem::create_directories(o.dataDir, made);
        engine::Log::OpenFile(o.dataDir / "makeover.log");
    }
    std::error_code ec;
    // SDL's video first: what it loads would otherwise wait for the libraries below.
    if (!o.headless) present::Backend::StartVideo();
    // Without a raster folder (the very first start) every piece of art is rasterised
    // and every text laid out: the SVG and font libraries load beside the rest of the
    // start-up.
    if (!std::filesystem::exists(o.cacheDir / "raster", ec)) {
        present::PreloadSvgLibrary();
        present::PreloadFontLibrary();
    }
    std::filesystem::create_directories(o.cacheDir, ec);
    // Art rasterised once is read back on later starts.
    present::TextureCache::SetDiskCache(o.cacheDir / "raster");
    // A first start may show its backdrop and logo soft for a few frames while their
    // full rasters are made; a script's screenshots always show final art.
    present::TextureCache::SetSoftFirst(!o.headless && o.script.empty());
    // A window shows its first frame as soon as it can: the work left for later waits
    // for it (headless runs may draw nothing for a long time).
    present::TextureCache::SetLaterWorkAfterFirstFrame(!o.headless);
    present::TextureCache::SetHandBackPages(!o.headless);
    services::Settings::Get().Load(o.config);

    // The script is parsed before anything runs: a syntax error costs no start-up.
    ScriptRunner script;
    bool restartAsked = false;  // by the script's `restart`, done before the next frame
    if (!o.script.empty())
        if (int rc = script.Load(o.script, o.screenshotDir, [&restartAsked] { restartAsked = true; }); rc != 0)
            return rc;
    // Headless frames are drawn for screenshots: the pages of up to two frames' worth
    // of textures and read-backs are touched on a spare core now, not on this thread at
    // the first draw of each scene (four were no faster, and kept more). Blocks up to two frames (a backdrop wider than the
    // frame) come from those pages; larger ones (a script's resize) are handed back.
    // A script without screenshots may still capture one (the share picture): one frame.
    if (o.headless && script.loaded()) {
        const size_t frame = size_t(std::max(o.width, 1)) * size_t(std::max(o.height, 1)) * 4;
        const int frames = std::clamp(script.screenshots(), 1, 2);
        present::WarmHeap(std::min<size_t>(frame * size_t(frames), 64 << 20), 2 * frame);
    }

    std::string first = firstScene(o);
    {
        engine::Engine probe;  // scenes are registered per engine: ask a throwaway one
        scenes::RegisterGameScenes();
        if (!engine::SceneManager::IsRegistered(first)) {
            fmt::print(stderr, "makeover: scene \"{}\" is not registered\n", first);
            return o.scene.empty() ? kExitFailed : kExitUsage;
        }
    }

    // Declared first so it goes last: scene teardown (OnDestroy) may still write prefs.
    store::PrefStore prefs;
    prefs.SetSyncWrites(!o.headless);  // a headless run's folder outlives no power cut
    // The store opens (a new one is made and synced on a very first start) on a thread
    // while SDL opens the window here; nothing reads it before both are done.
    std::thread opening([&prefs, &o] { prefs.Open(o.dataDir); });
    auto backend = present::Backend::Open({
        .headless = o.headless,
        .width = o.width,
        .height = o.height,
        .fullscreen = o.fullscreen,
        .title = services::Settings::Get().String("app.title", "Makeover Star"),
    });
    opening.join();
    store::Prefs::Use(&prefs);
    game::sound_switch::Apply();  // the switch as the player left it
    if (!backend) return kExitFailed;
    // Sound in windowed runs, opened once the first frame is up (its library and the
    // device are no part of that frame); headless runs stay silent (sources still
    // track their state).
    bool audioWanted = !o.headless;
    if (audioWanted) present::Audio::Expect();
    // Headless runs draw only for screenshots; this one must draw its first frame.
    if (o.exitAfterFirstFrame) present::Graphics::SetDrawEveryFrame(true);
    Device::SetVibrateHook([b = backend.get()] { b->Shake(); });

    uint64_t seed = o.seed.value_or(o.headless ? 1 : std::random_device{}());
    services::ads::SimNetwork::SetSeed(seed);
    engine::Log::Info("Game: {} run, seed {}, data in {}", o.headless ? "headless" : "windowed", seed,
                      o.dataDir.string());
    // The engine and what hangs on it; a restart makes them again.
    std::optional<engine::Engine> engine;
    uint64_t random[4] = {};  // the random stream goes on across a restart
    bool started = false;
    auto start = [&](const std::string& scene) {
        engine.emplace();
        if (started) std::copy(std::begin(random), std::end(random), engine->randomState());
        else engine::Random::InitState(seed);
        started = true;
        scenes::RegisterGameScenes();
        engine->AddHook(engine::Phase::EndOfFrame, [&prefs] { prefs.Commit(); });
        present::Input::Install();
        present::Graphics::Install();
        engine->LoadSceneNow(scene);
        // A run that skips the splash still gets the ad and analytics services and the
        // achievement overlay.
        if (scene != kFirstScene) {
            scenes::BuildServices();
            scenes::BuildAchievementOverlay();
        }
    };
    // Tears the game down (scenes, sequences, in-memory state), reopens the store on
    // the same folder and starts again from the splash.
    auto restart = [&] {
        engine::Log::Info("Game: restart");
        std::copy(std::begin(engine->randomState()), std::end(engine->randomState()), random);
        engine.reset();
        prefs.Commit();
        prefs.Close();
        scenes::ResetGameState();
        prefs.Open(o.dataDir);
        start(kFirstScene);  // the splash: always among the game's scenes
    };
    int sdlInput = o.headless ? 0 : InstallSdlInput();
    start(first);

    int frames = 0;
    float dt = 1.f / 60.f;
    for (;;) {
        if (!o.headless) SyncSdlTextInput();
        backend->PollEvents();
        if (backend->quitRequested() || Device::quitRequested()) break;
        // Minimised or hidden: no drawing and no game time until the window shows again.
        if (backend->hidden() && !script.loaded()) {
            backend->SleepUntilEvent(250);
            dt = 1.f / 60.f;
            continue;
        }
        script.BeforeFrame(dt);
        if (script.finished()) break;
        if (restartAsked) {
            restartAsked = false;
            restart();
        }
        if (!o.drawList.empty() && frames == o.frames - 1) backend->sdlDevice().RecordNextFrame(o.drawList);
        engine->Step(dt);
        if (++frames == 1) {
            // For the headless benchmark: what is start-up and what is play.
            const auto done = std::chrono::steady_clock::now().time_since_epoch();
            engine::Log::Debug("Game: first frame done at {:.3f} ms on the steady clock",
                               std::chrono::duration<double, std::milli>(done).count());
        }
        present::Audio::Update();
        if (o.frames > 0 && frames >= o.frames) break;
        if (o.exitAfterFirstFrame && present::Graphics::framesDrawn() > 0) {
            // For the start-up benchmark: when, on the system's steady clock, the frame was
            // up (its present returned; the rest of that step, the store's commit among
            // it, comes after).
            const auto up = present::Graphics::firstPresented().time_since_epoch();
            std::printf("first frame presented at %.3f ms\n", std::chrono::duration<double, std::milli>(up).count());
            std::fflush(stdout);
            break;
        }
        if (audioWanted && present::Graphics::framesDrawn() > 0) {
            audioWanted = false;
            present::Audio::Init();
        }
        // Windowed: the real frame time, paced to 60 fps; headless: the fixed step, no sleep.
        dt = backend->WaitNextFrame();
    }
    if (sdlInput) RemoveSdlInput(sdlInput);
    Device::SetVibrateHook(nullptr);  // the backend goes with this function
    present::Graphics::FinishScreenshots();  // written on a thread: all in their files before the end
    int rc = script.exitCode();
    engine::Log::Info("Game: stopped after {} frames", frames);
    present::TextureCache::FinishDiskWrites();
    if (std::string why; !present::TextDiskCache::FinishWrites(why))
        engine::Log::Warn("Text: cannot keep text rasters in {}: {}", present::RasterDiskCache::folder().string(), why);
    // Rasters of old art and old window sizes go, the cache kept to its cap.
    present::PruneRasterCacheWhenDue(present::RasterDiskCache::folder(), present::RasterDiskCache::writesTried() > 0);
    engine::Log::CloseFile();
    return rc;
}

}  // namespace app
