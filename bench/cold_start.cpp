// Cold start to the first presented frame of the splash and of the menu, against
// bench_bare_start (SDL video as the game opens it, one 256-px SVG through librsvg,
// one frame), all windowed under SDL_VIDEODRIVER=dummy and SDL_AUDIODRIVER=dummy (the
// offscreen software renderer), runs interleaved.
//
//   first start: a fresh data folder and a fresh cache folder every run (the very
//                first start on a machine: every piece of art is rasterised);
//   later start: the data and cache folders of an earlier run (art read from the
//                disk cache).
//
// Prints medians of wall time (spawn to exit) and peak resident set. Goals: a later
// start at most 1.3x the bare start, the first at most 2x; at most 40 MB more.
//
//   build/bench/bench_cold_start [runs] [makeover] [bench_bare_start]
#include <cstdlib>
#include <string>
#include <vector>

#include "spawn_run.h"

int main(int argc, char** argv) {
    using bench::Run;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string game = argc > 2 ? argv[2] : (bench::BuildDir() / "makeover").string();
    const std::string bare = argc > 3 ? argv[3] : (bench::BuildDir() / "bench" / "bench_bare_start").string();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const char* scenes[] = {"splash LandScape", "0.Mainmenu"};
    struct Case {
        std::string scene;
        bool first;
        bench::Series game;
    };
    std::vector<Case> cases;
    for (const char* s : scenes)
        for (bool first : {true, false}) cases.push_back({s, first, {}});
    bench::Series bareRuns;

    bench::TempDir warm("makeover_cold_start");  // data and cache of the later starts
    auto gameArgs = [&](const std::string& scene, const std::string& data) {
        return std::vector<std::string>{game, "--scene", scene, "--exit-after-first-frame", "--data-dir", data};
    };
    // Warm-up: the file cache, and the later starts' folders.
    for (const char* s : scenes) Run(gameArgs(s, warm.str() + "/data"), {"XDG_CACHE_HOME=" + warm.str() + "/cache"});
    Run({bare});

    for (int i = 0; i < runs; ++i) {
        for (Case& c : cases) {
            if (c.first) {
                bench::TempDir fresh("makeover_cold_start_first");
                c.game.Add(Run(gameArgs(c.scene, fresh.str() + "/data"), {"XDG_CACHE_HOME=" + fresh.str() + "/cache"}));
            } else {
                c.game.Add(Run(gameArgs(c.scene, warm.str() + "/data"), {"XDG_CACHE_HOME=" + warm.str() + "/cache"}));
            }
            bareRuns.Add(Run({bare}));
        }
    }

    std::printf("cold start to the first presented frame, %d runs each, interleaved, dummy video and audio\n", runs);
    std::printf("%-30s %10s %8s %12s %8s\n", "", "median ms", "x bare", "peak RSS MB", "+MB");
    const double bareMs = bareRuns.medianMs(), bareRss = bareRuns.medianRss();
    std::printf("%-30s %10.1f %8s %12.1f %8s\n", "bare program", bareMs, "1.00", bareRss, "");
    bool failed = bareRuns.failures > 0;
    for (const Case& c : cases) {
        const double ratio = c.game.medianMs() / bareMs, extra = c.game.medianRss() - bareRss;
        const double goal = c.first ? 2.0 : 1.3;
        const std::string name = c.scene + (c.first ? ", first start" : ", later start");
        std::printf("%-30s %10.1f %8.2f %12.1f %+8.1f   time goal %.1fx: %s, memory goal +40 MB: %s%s\n", name.c_str(),
                    c.game.medianMs(), ratio, c.game.medianRss(), extra, goal, ratio <= goal ? "met" : "missed",
                    extra <= 40 ? "met" : "missed", c.game.failures ? "  (runs failed)" : "");
        failed = failed || c.game.failures > 0;
    }
    return failed ? 1 : 0;
}
