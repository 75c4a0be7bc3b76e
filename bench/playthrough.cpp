// Every shipped play script (scripts/*.play) played headless with its screenshots, as
// its header starts it (the --scene and --seed it names, the NAME=value settings before
// build/makeover), against the bare program
// (bench_bare_start), runs interleaved. Art comes from a disk cache warmed by one
// run first, as on any start after the first.
//
//   speed:  scripted time (frames / 60) over wall time, per script; goal 200x or more.
//           Beside it, what is start-up and what is play: the time from the spawn to
//           the end of the first frame (the game logs when that was on the steady
//           clock) and the speed from there to the exit (the frames after the first);
//   memory: peak resident set per script and over the whole playthrough, against the
//           bare program's; goal at most 40 MB more at any point.
//
//   build/bench/bench_playthrough [runs] [makeover] [bench_bare_start]
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "spawn_run.h"

namespace {

namespace fs = std::filesystem;

struct Script {
    std::string name;
    fs::path path;
    std::vector<std::string> options;  // --scene and --seed of its header
    std::vector<std::string> env;      // NAME=value before build/makeover in its header
    bench::Series runs;
    std::vector<double> speed;
    std::vector<double> gameSeconds;
    std::vector<double> startMs;    // spawn to the end of the first frame
    std::vector<double> playSpeed;  // game time over wall time after the first frame
};

// The options of the script's header comment that shape the run: --scene and --seed
// (on its "build/makeover ..." line, or as "run from --scene NAME"), and the NAME=value
// settings written before build/makeover.
void ReadHeader(Script& s) {
    std::ifstream in(s.path);
    std::string header;
    for (std::string line; std::getline(in, line) && line.rfind('#', 0) == 0;) header += line + " ";
    static const std::regex option(R"((--scene|--seed)\s+([^\s)]+))");
    for (std::sregex_iterator m(header.begin(), header.end(), option), end; m != end; ++m) {
        if (std::find(s.options.begin(), s.options.end(), (*m)[1].str()) != s.options.end()) continue;
        s.options.insert(s.options.end(), {(*m)[1].str(), (*m)[2].str()});
    }
    static const std::regex setting(R"(([A-Z_]+=\S+)\s+build/makeover)");
    for (std::sregex_iterator m(header.begin(), header.end(), setting), end; m != end; ++m) s.env.push_back((*m)[1].str());
}

// What the game's log file (in its data folder) says of the run: the frames at its end
// ("Game: stopped after N frames") and when the first frame was done, in ms on the
// steady clock (0 when the line is missing).
struct LogFigures {
    int frames = 0;
    double firstFrameMs = 0;
};

LogFigures FiguresIn(const fs::path& log) {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    static const std::regex stopped(R"(stopped after (\d+) frames)");
    static const std::regex first(R"(first frame done at ([0-9.]+) ms)");
    std::smatch m;
    const std::string s = text.str();
    LogFigures f;
    if (std::regex_search(s, m, stopped)) f.frames = std::stoi(m[1].str());
    if (std::regex_search(s, m, first)) f.firstFrameMs = std::stod(m[1].str());
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string game = argc > 2 ? argv[2] : (bench::BuildDir() / "makeover").string();
    const std::string bare = argc > 3 ? argv[3] : (bench::BuildDir() / "bench" / "bench_bare_start").string();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::vector<Script> scripts;
    for (const auto& e : fs::directory_iterator(fs::path(MAKEOVER_SOURCE_DIR) / "scripts"))
        if (e.path().extension() == ".play") {
            scripts.push_back({e.path().stem().string(), e.path()});
            ReadHeader(scripts.back());
        }
    std::sort(scripts.begin(), scripts.end(), [](const Script& a, const Script& b) { return a.name < b.name; });

    bench::TempDir work("makeover_playthrough");
    // One run; what its log says goes to `figures`.
    auto play = [&](const Script& s, LogFigures* figures) {
        bench::TempDir data("makeover_playthrough_data"), shots("makeover_playthrough_shots");
        std::vector<std::string> args{game, "--headless", "--script", s.path.string(), "--screenshot-dir", shots.str(),
                                      "--data-dir", data.str()};
        args.insert(args.end(), s.options.begin(), s.options.end());
        std::vector<std::string> env{"XDG_CACHE_HOME=" + work.str() + "/cache"};
        env.insert(env.end(), s.env.begin(), s.env.end());
        const bench::Sample r = bench::Run(args, env);
        if (figures) *figures = FiguresIn(data.path / "makeover.log");
        return r;
    };
    for (const Script& s : scripts) play(s, nullptr);  // warms the disk cache and the file cache
    bench::Series bareRuns;
    for (int i = 0; i < runs; ++i)
        for (Script& s : scripts) {
            LogFigures f;
            const bench::Sample r = play(s, &f);
            s.runs.Add(r);
            s.speed.push_back(double(f.frames) / 60.0 / (r.ms / 1000.0));
            s.gameSeconds.push_back(double(f.frames) / 60.0);
            const double start = r.ms - (r.endMs - f.firstFrameMs), play = r.endMs - f.firstFrameMs;
            s.startMs.push_back(f.firstFrameMs > 0 ? start : 0);
            s.playSpeed.push_back(f.firstFrameMs > 0 && play > 0 ? double(f.frames - 1) / 60.0 / (play / 1000.0) : 0);
            bareRuns.Add(bench::Run({bare}));
        }

    const double bareRss = bareRuns.medianRss(), bareMs = bareRuns.medianMs();
    std::printf("shipped scripts headless with screenshots, %d runs each, interleaved with the bare program\n", runs);
    // The ceiling: the script's game time over the bare program's whole run, the speed
    // it would have if it cost no more than starting, drawing one frame and ending.
    std::printf("%-14s %10s %9s %12s %14s %14s %12s %10s %12s\n", "script", "median ms", "game s", "x real time",
                "to 1st frame", "x after it", "peak RSS MB", "+MB bare", "bare ceiling");
    double worst = 0, slowest = 1e9;
    bool failed = bareRuns.failures > 0;
    for (const Script& s : scripts) {
        const double speed = bench::Median(s.speed), seconds = bench::Median(s.gameSeconds);
        std::printf("%-14s %10.0f %9.1f %12.1f %11.1f ms %14.1f %12.1f %+10.1f %11.0fx%s\n", s.name.c_str(),
                    s.runs.medianMs(), seconds, speed, bench::Median(s.startMs), bench::Median(s.playSpeed),
                    s.runs.maxRss(), s.runs.maxRss() - bareRss, bareMs > 0 ? seconds / (bareMs / 1000.0) : 0.0,
                    s.runs.failures ? "   (runs failed)" : "");
        worst = std::max(worst, s.runs.maxRss());
        slowest = std::min(slowest, speed);
        failed = failed || s.runs.failures > 0;
    }
    std::printf("bare program: median %.0f ms (spawn to exit: its start, one frame, its end), peak RSS %.1f MB\n",
                bareMs, bareRss);
    std::printf("speed: slowest script %.1fx real time (goal 200x or more: %s)\n", slowest,
                slowest >= 200 ? "met" : "missed");
    std::printf("memory: the whole playthrough peaks at %.1f MB, %+.1f MB over the bare program (goal 40 MB or less: %s)\n",
                worst, worst - bareRss, worst - bareRss <= 40 ? "met" : "missed");
    return failed ? 1 : 0;
}
