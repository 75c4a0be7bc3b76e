// Running the game binary as a player starts it, for the whole-program benchmarks:
// spawn with output thrown away, wall time from spawn to exit, CPU time (user and
// system, every thread) and peak resident set from wait4, medians. Header only: every benchmark is one program of its own.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct Sample {
    double ms = 0;
    double endMs = 0;  // when it exited, on the steady clock
    double cpuMs = 0;
    double rssMB = 0;
    int status = -1;
    bool ok() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// Starts argv[0] with `env` ("NAME=value") added to this process's environment; its
// output goes to `output` (a file) or nowhere. The process id, or -1.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                   const std::string& output = "/dev/null") {
    std::vector<char*> args, vars;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) vars.push_back(const_cast<char*>(e.c_str()));
    for (char** e = environ; *e; ++e) vars.push_back(*e);
    vars.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, args[0], &files, nullptr, args.data(), vars.data()) == 0;
    posix_spawn_file_actions_destroy(&files);
    if (!started) {
        std::fprintf(stderr, "bench: cannot start %s\n", args[0]);
        return -1;
    }
    return pid;
}

// Spawn, then wait: wall time from spawn to exit, CPU time and the peak resident set.
inline Sample Run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                  const std::string& output = "/dev/null") {
    Sample s;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn(argv, env, output);
    if (pid <= 0) return s;
    rusage usage{};
    wait4(pid, &s.status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    s.ms = std::chrono::duration<double, std::milli>(end - start).count();
    s.endMs = std::chrono::duration<double, std::milli>(end.time_since_epoch()).count();
    s.rssMB = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    auto msOf = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    s.cpuMs = msOf(usage.ru_utime) + msOf(usage.ru_stime);
    return s;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

struct Series {
    std::vector<double> ms, cpu, rss;
    int failures = 0;
    void Add(const Sample& s) {
        ms.push_back(s.ms);
        cpu.push_back(s.cpuMs);
        rss.push_back(s.rssMB);
        failures += !s.ok();
    }
    double medianMs() const { return Median(ms); }
    double medianCpuMs() const { return Median(cpu); }
    double medianRss() const { return Median(rss); }
    double maxRss() const { return rss.empty() ? 0 : *std::max_element(rss.begin(), rss.end()); }
};

// A fresh folder under the system's temporary one, removed with the object.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name) {
        static int serial = 0;
        path = std::filesystem::temp_directory_path() /
               (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
};

// The build folder's programs: <build>/bench/<this> -> <build>.
inline std::filesystem::path BuildDir() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
}

}  // namespace bench
