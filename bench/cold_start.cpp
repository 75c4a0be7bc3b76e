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
// Both programs print when their first frame was presented ("first frame presented at
// <ms> ms" on the steady clock; the game with --exit-after-first-frame): the time from
// spawn to that frame is the figure the goals hold for. Spawn to exit (closing the
// store, the window and the process) is printed beside it; a program that prints no
// such line (an older build) is timed to its exit only. Medians, and the peak resident
// set. Goals: a later start at most 1.3x the bare start, the first at most 2x; at
// most 40 MB more.
//
//   build/bench/bench_cold_start [runs] [makeover] [bench_bare_start]
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "spawn_run.h"

namespace {

// Runs and times one start: spawn to exit, and spawn to the frame it says it presented.
struct Starts {
    bench::Series exit;
    std::vector<double> frame;  // empty when the program never says
    void Run(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& log) {
        const double spawned =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
        exit.Add(bench::Run(argv, env, log));
        std::ifstream in(log);
        const std::string marker = "first frame presented at ";
        for (std::string line; std::getline(in, line);)
            if (line.rfind(marker, 0) == 0) frame.push_back(std::atof(line.c_str() + marker.size()) - spawned);
    }
    // To the first frame when every run said when, else to the exit.
    double ms() const { return frame.size() == exit.ms.size() ? bench::Median(frame) : exit.medianMs(); }
    bool framed() const { return !frame.empty() && frame.size() == exit.ms.size(); }
};

}  // namespace
int main(int argc, char** argv) {
    using bench::Run;  // the warm-up runs
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string game = argc > 2 ? argv[2] : (bench::BuildDir() / "makeover").string();
    const std::string bare = argc > 3 ? argv[3] : (bench::BuildDir() / "bench" / "bench_bare_start").string();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const char* scenes[] = {"splash LandScape", "0.Mainmenu"};
    struct Case {
        std::string scene;
        bool first;
        Starts game;
    };
    std::vector<Case> cases;
    for (const char* s : scenes)
        for (bool first : {true, false}) cases.push_back({s, first, {}});
    Starts bareRuns;

    bench::TempDir warm("makeover_cold_start");  // data and cache of the later starts
    const std::string log = warm.str() + "/output.txt";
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
                c.game.Run(gameArgs(c.scene, fresh.str() + "/data"), {"XDG_CACHE_HOME=" + fresh.str() + "/cache"}, log);
            } else {
                c.game.Run(gameArgs(c.scene, warm.str() + "/data"), {"XDG_CACHE_HOME=" + warm.str() + "/cache"}, log);
            }
            bareRuns.Run({bare}, {}, log);
        }
    }

    std::printf("cold start to the first presented frame, %d runs each, interleaved, dummy video and audio\n", runs);
    std::printf("%-30s %12s %8s %12s %8s %12s %8s\n", "", "to frame ms", "x bare", "to exit ms", "x bare",
                "peak RSS MB", "+MB");
    const double bareMs = bareRuns.ms(), bareExit = bareRuns.exit.medianMs(), bareRss = bareRuns.exit.medianRss();
    std::printf("%-30s %12.1f %8s %12.1f %8s %12.1f %8s%s\n", "bare program", bareMs, "1.00", bareExit, "1.00", bareRss,
                "", bareRuns.framed() ? "" : "  (no frame line: to exit)");
    bool failed = bareRuns.exit.failures > 0;
    for (const Case& c : cases) {
        const double ratio = c.game.ms() / bareMs, extra = c.game.exit.medianRss() - bareRss;
        const double goal = c.first ? 2.0 : 1.3;
        const std::string name = c.scene + (c.first ? ", first start" : ", later start");
        std::printf("%-30s %12.1f %8.2f %12.1f %8.2f %12.1f %+8.1f   time goal %.1fx: %s, memory goal +40 MB: %s%s%s\n",
                    name.c_str(), c.game.ms(), ratio, c.game.exit.medianMs(), c.game.exit.medianMs() / bareExit,
                    c.game.exit.medianRss(), extra, goal, ratio <= goal ? "met" : "missed", extra <= 40 ? "met" : "missed",
                    c.game.framed() ? "" : "  (no frame line: to exit)", c.game.exit.failures ? "  (runs failed)" : "");
        failed = failed || c.game.exit.failures > 0;
    }
    return failed ? 1 : 0;
}
