// Cold start to the first presented frame: `makeover --scene demo
// --exit-after-first-frame` against bench_bare_start (SDL video and audio, SDL_image,
// SDL_ttf, SDL_mixer and one SVG through librsvg, one frame), both windowed under
// SDL_VIDEODRIVER=dummy and SDL_AUDIODRIVER=dummy. Runs each program once to warm the
// file cache, then alternately `runs` times (default 10), and prints the medians of
// the wall time (spawn to exit) and of the peak resident set (wait4's ru_maxrss) side
// by side. Goals: at most 1.3 times the bare program's time, at most 40 MB more.
//
//   build/bench/bench_cold_start [runs] [makeover] [bench_bare_start]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Sample {
    double ms = 0;
    double rssMB = 0;
    int status = 0;
};

// Spawns the program with its output thrown away and waits for it.
Sample Run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    Sample s;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "cold_start: cannot start %s\n", args[0]);
        s.status = -1;
        return s;
    }
    rusage usage{};
    wait4(pid, &s.status, 0, &usage);
    s.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    s.rssMB = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    posix_spawn_file_actions_destroy(&files);
    return s;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

struct Series {
    std::vector<double> ms, rss;
    int failures = 0;
    void Add(const Sample& s) {
        ms.push_back(s.ms);
        rss.push_back(s.rssMB);
        failures += !(WIFEXITED(s.status) && WEXITSTATUS(s.status) == 0);
    }
};

void Print(const char* name, const Series& s) {
    std::printf("%-10s %10.1f %10.1f %10.1f %14.1f", name, Median(s.ms), *std::min_element(s.ms.begin(), s.ms.end()),
                *std::max_element(s.ms.begin(), s.ms.end()), Median(s.rss));
    if (s.failures) std::printf("   (%d runs failed)", s.failures);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();  // <build>/bench
    const std::string game = argc > 2 ? argv[2] : (here.parent_path() / "makeover").string();
    const std::string bare = argc > 3 ? argv[3] : (here / "bench_bare_start").string();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    // A data folder of its own, made by the warm-up run: every measured start finds it
    // as a player's second start does.
    const fs::path data = fs::temp_directory_path() / ("makeover_cold_start-" + std::to_string(::getpid()));
    const std::vector<std::string> gameArgs{game, "--scene", "demo", "--exit-after-first-frame", "--data-dir",
                                            data.string()};
    const std::vector<std::string> bareArgs{bare};

    Run(gameArgs);
    Run(bareArgs);
    Series g, b;
    for (int i = 0; i < runs; ++i) {
        g.Add(Run(gameArgs));
        b.Add(Run(bareArgs));
    }
    std::error_code ec;
    fs::remove_all(data, ec);

    std::printf("cold start to the first presented frame, %d runs each, dummy video and audio drivers\n", runs);
    std::printf("%-10s %10s %10s %10s %14s\n", "", "median ms", "min ms", "max ms", "peak RSS MB");
    Print("makeover", g);
    Print("bare", b);
    const double timeRatio = Median(g.ms) / Median(b.ms);
    const double extraMB = Median(g.rss) - Median(b.rss);
    std::printf("time: %.2fx the bare start (goal 1.30x or less: %s)\n", timeRatio, timeRatio <= 1.3 ? "met" : "missed");
    std::printf("memory: %+.1f MB over the bare start (goal 40 MB or less: %s)\n", extraMB,
                extraMB <= 40 ? "met" : "missed");
    return g.failures || b.failures ? 1 : 0;
}
