// The idle main menu in a window against bench_bare_menu, on SDL's GL renderer and on
// its software renderer (SDL_RENDER_DRIVER=opengl / software), side by side.
//
// The game side is the game itself: `makeover --scene 0.Mainmenu --frames N` in a
// 1280 x 720 window, with the privacy card accepted beforehand (the idle menu: the
// dancer, the pulsing Play button, the round buttons, the banner) and its art in a
// warm disk cache. Every frame it polls events, steps the engine (animations, tweens,
// the canvas), draws and presents, and sleeps to 60 fps.
// The bare side replays the SDL calls of one frame of that menu, which the game
// writes once per renderer with `--draw-list` (see bare_menu.cpp): the same
// textures, sizes and places, the same window, the same present and pacing.
// Neither side has sound (SDL_AUDIODRIVER names no driver): music is no part of a
// frame. Neither skips a frame.
//
// CPU time (user + system, every thread, so llvmpipe's too) from wait4, per frame:
// the median of runs of `long` frames less the median of runs of `short` frames,
// over the difference, which takes start-up and shutdown out. Runs interleave:
// game short, bare short, game long, bare long, for each renderer in turn.
// Goal: the game's frame at most 1.5x the bare one on both renderers.
//
//   DISPLAY=:N build/bench/bench_window_menu [runs] [short] [long] [makeover] [bench_bare_menu]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "spawn_run.h"

int main(int argc, char** argv) {
    using bench::Run;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int shortFrames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
    const int longFrames = argc > 3 ? std::max(shortFrames + 1, std::atoi(argv[3])) : 660;
    const std::string game = argc > 4 ? argv[4] : (bench::BuildDir() / "makeover").string();
    const std::string bare = argc > 5 ? argv[5] : (bench::BuildDir() / "bench" / "bench_bare_menu").string();
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "window_menu: needs a display (DISPLAY=:N, e.g. under Xvfb)\n");
        return 2;
    }
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "none", 1);

    bench::TempDir work("makeover_window_menu");
    const std::string data = work.str() + "/data", cache = "XDG_CACHE_HOME=" + work.str() + "/cache";
    {
        // The privacy card answered once, headless: later starts show the idle menu.
        std::ofstream(work.path / "accept.play") << "tap Accept\nwait 0.5\n";
        const bench::Sample s = Run({game, "--headless", "--scene", "0.Mainmenu", "--script",
                                     (work.path / "accept.play").string(), "--data-dir", data},
                                    {cache, "SDL_VIDEODRIVER=dummy"});
        if (!s.ok()) {
            std::fprintf(stderr, "window_menu: the game could not accept the privacy card\n");
            return 1;
        }
    }
    struct Side {
        bench::Series shortRuns, longRuns;
        double extraCpuMs() const { return longRuns.medianCpuMs() - shortRuns.medianCpuMs(); }
    };
    struct Case {
        std::string driver;
        std::string list;
        Side game, bare;
    };
    std::vector<Case> cases = {{"opengl", work.str() + "/list-opengl", {}, {}},
                               {"software", work.str() + "/list-software", {}, {}}};
    // The list comes from this build's game (an older one, measured as the game side,
    // may not write one).
    const std::string lister = (bench::BuildDir() / "makeover").string();
    for (Case& c : cases) {
        const bench::Sample s = Run({lister, "--scene", "0.Mainmenu", "--frames", "120", "--data-dir", data,
                                     "--draw-list", c.list},
                                    {cache, "SDL_RENDER_DRIVER=" + c.driver});
        if (!s.ok() || !std::filesystem::exists(c.list + "/draw_list.txt")) {
            std::fprintf(stderr, "window_menu: no draw list from the game on %s\n", c.driver.c_str());
            return 1;
        }
    }
    auto gameRun = [&](const Case& c, int frames) {
        return Run({game, "--scene", "0.Mainmenu", "--frames", std::to_string(frames), "--data-dir", data},
                   {cache, "SDL_RENDER_DRIVER=" + c.driver});
    };
    auto bareRun = [&](const Case& c, int frames) {
        return Run({bare, c.list, std::to_string(frames)}, {"SDL_RENDER_DRIVER=" + c.driver});
    };
    for (int i = 0; i < runs; ++i)
        for (Case& c : cases) {
            c.game.shortRuns.Add(gameRun(c, shortFrames));
            c.bare.shortRuns.Add(bareRun(c, shortFrames));
            c.game.longRuns.Add(gameRun(c, longFrames));
            c.bare.longRuns.Add(bareRun(c, longFrames));
        }

    const double frames = double(longFrames - shortFrames);
    std::printf("windowed idle menu, 1280 x 720, CPU per frame over %d frames (runs of %d less runs of %d), "
                "%d runs each, interleaved\n",
                longFrames - shortFrames, longFrames, shortFrames, runs);
    std::printf("%-10s %14s %14s %8s %12s\n", "renderer", "game ms/frame", "bare ms/frame", "x bare", "goal 1.5x");
    bool failed = false;
    for (const Case& c : cases) {
        const double g = c.game.extraCpuMs() / frames, b = c.bare.extraCpuMs() / frames, ratio = b > 0 ? g / b : 0;
        const int failures = c.game.shortRuns.failures + c.game.longRuns.failures + c.bare.shortRuns.failures +
                             c.bare.longRuns.failures;
        std::printf("%-10s %14.3f %14.3f %8.2f %12s%s\n", c.driver.c_str(), g, b, ratio,
                    ratio > 0 && ratio <= 1.5 ? "met" : "missed", failures ? "  (runs failed)" : "");
        failed = failed || failures > 0;
    }
    return failed ? 1 : 0;
}
