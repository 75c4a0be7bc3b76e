// An hour of play in one process: scripts/game.play (every built scene, the girl and
// then the boy), then the boy's part again and again (a new start of the game, his spa,
// wardrobe, stage and final scene, with their screenshots) until an hour of game time
// has passed, headless,
// with art from a warmed disk cache. The resident set is sampled every millisecond; a
// loop ends where the script writes its marker file (seen a little later: the game goes
// on meanwhile). Loops are taken five at a time: the median and the peak of the samples
// within the first five loops against those of the last five; goal: flat within 5 %.
//
//   build/bench/bench_soak [game seconds, default 3600] [makeover]
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "spawn_run.h"

namespace {

namespace fs = std::filesystem;

std::string TextOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// game.play, then `loops` times its part from the first `restart` on (its screenshots
// too: the art they draw comes and goes between scenes), each ending with a marker
// file written by dump-ui.
std::string SoakScript(int loops, const fs::path& markers) {
    const std::string game = TextOf(fs::path(MAKEOVER_SOURCE_DIR) / "scripts" / "game.play");
    std::string loop;
    bool inLoop = false;
    std::istringstream lines(game);
    for (std::string line; std::getline(lines, line);) {
        inLoop = inLoop || line == "restart";
        if (inLoop) loop += line + "\n";
    }
    std::string out = game + "\ndump-ui " + (markers / "loop-0.json").string() + "\n";
    for (int i = 1; i <= loops; ++i)
        // His level back to a fresh one, so the spa stores level 1 again as the loop expects.
        out += "set-pref MaleLevels 0\n" + loop + "dump-ui " + (markers / ("loop-" + std::to_string(i) + ".json")).string() + "\n";
    return out;
}

// Resident set of a running process in MB (VmRSS), 0 when it is gone.
double RssOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

int FramesIn(const fs::path& log) {
    const std::string s = TextOf(log);
    const auto at = s.rfind("stopped after ");
    return at == std::string::npos ? 0 : std::atoi(s.c_str() + at + 14);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::max(60.0, std::atof(argv[1])) : 3600;
    const std::string game = argc > 2 ? argv[2] : (bench::BuildDir() / "makeover").string();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    bench::TempDir work("makeover_soak");
    const fs::path markers = work.path / "markers";
    fs::create_directories(markers);
    // game.play is about 209 s of game time, each loop of the boy's part about 94 s.
    const int loops = std::max(2, int((seconds - 209) / 94 + 0.999));
    const fs::path script = work.path / "soak.play";
    std::ofstream(script) << SoakScript(loops, markers);
    const std::vector<std::string> env{"XDG_CACHE_HOME=" + work.str() + "/cache"};
    auto args = [&](const fs::path& data) {
        return std::vector<std::string>{game, "--headless", "--script", script.string(), "--data-dir", data.string(),
                                        "--screenshot-dir", (work.path / "shots").string()};
    };
    {
        // Warms the disk cache with the game's own script.
        bench::TempDir data("makeover_soak_data");
        bench::Run({game, "--headless", "--script", (fs::path(MAKEOVER_SOURCE_DIR) / "scripts" / "game.play").string(),
                    "--data-dir", data.str(), "--screenshot-dir", (work.path / "shots").string()},
                   env);
    }
    fs::remove_all(markers);
    fs::create_directories(markers);

    bench::TempDir data("makeover_soak_data");
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = bench::Spawn(args(data.path), env);
    if (pid <= 0) return 1;
    // Per loop: the resident set when its marker appeared, and the samples within it.
    std::vector<double> atEnd;
    std::vector<std::vector<double>> samples(1);
    int status = 0;
    rusage usage{};
    for (;;) {
        const double rss = RssOf(pid);
        if (rss > 0) samples.back().push_back(rss);
        if (fs::exists(markers / ("loop-" + std::to_string(atEnd.size()) + ".json"))) {
            atEnd.push_back(rss);
            samples.emplace_back();
        }
        if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double gameSeconds = FramesIn(data.path / "makeover.log") / 60.0;
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && atEnd.size() == size_t(loops) + 1;
    std::printf("soak: game.play and %d loops of the boy's part, %.0f s of game time in %.1f s (%.0fx real time)%s\n",
                loops, gameSeconds, wall, gameSeconds / wall, ok ? "" : "   (run failed)");
    if (atEnd.size() < 2) return 1;
    // Loops [from, to): the median and the peak of their samples.
    auto all = [&](size_t from, size_t to) {
        std::vector<double> v;
        for (size_t i = from; i < to; ++i) v.insert(v.end(), samples[i].begin(), samples[i].end());
        return v;
    };
    auto peak = [&](size_t from, size_t to) {
        const std::vector<double> v = all(from, to);
        return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    };
    auto median = [&](size_t from, size_t to) { return bench::Median(all(from, to)); };
    const size_t n = atEnd.size(), group = std::min<size_t>(5, (n - 1) / 2);
    std::printf("%-26s %12s %10s\n", "", "median MB", "peak MB");
    std::printf("%-26s %12.1f %10.1f\n", "game.play", median(0, 1), peak(0, 1));
    std::printf("the first %zu loops %*s %12.1f %10.1f\n", group, 6, "", median(1, 1 + group), peak(1, 1 + group));
    std::printf("the last %zu loops  %*s %12.1f %10.1f\n", group, 6, "", median(n - group, n), peak(n - group, n));
    std::printf("peak RSS of the whole run %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
    const double medianGrowth = median(n - group, n) / median(1, 1 + group) - 1;
    const double peakGrowth = peak(n - group, n) / peak(1, 1 + group) - 1;
    std::printf("from the first loops to the last: %+.1f %% in the median, %+.1f %% at the peak (goal within 5 %%: %s)\n",
                medianGrowth * 100, peakGrowth * 100,
                std::abs(medianGrowth) <= 0.05 && std::abs(peakGrowth) <= 0.05 ? "met" : "missed");
    return ok ? 0 : 1;
}
