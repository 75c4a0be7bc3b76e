// What a frame's preference commit costs next to the floor it cannot beat: the same
// bytes written to a plain file and made durable with fdatasync, on the same
// filesystem. Prints both medians and their ratio; the goal is a ratio of 1.5 or
// less. A third benchmark runs the two in one loop, which holds up better when the
// disk's speed drifts during the run. Set TMPDIR to measure another filesystem.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/store/pref_store.h"

namespace {

namespace fs = std::filesystem;

fs::path gDir;

const char* const kIntKeys[] = {"coins", "stars", "level", "gems"};
const char* const kFloatKeys[] = {"music_volume", "sound_volume", "best_time"};
const char* const kStringKeys[] = {"player_name", "outfit", "hair_style"};
const std::string kStringValues[] = {"Mia the Brave", "ribbon dress, pink", "long curls"};

// Bytes of one frame's changes: keys plus values, as the raw write uses.
std::size_t payloadBytes() {
    std::size_t n = 0;
    for (const char* k : kIntKeys) n += std::string_view(k).size() + sizeof(int);
    for (const char* k : kFloatKeys) n += std::string_view(k).size() + sizeof(float);
    for (int i = 0; i < 3; ++i)
        n += std::string_view(kStringKeys[i]).size() + kStringValues[i].size();
    return n;
}

// One frame's changes: 4 ints, 3 floats, 3 strings, each really different from the
// previous frame's value (strings alternate two spellings).
void writeFrame(store::PrefStore& s, int frame) {
    for (int k = 0; k < 4; ++k) s.SetInt(kIntKeys[k], frame + k);
    for (int k = 0; k < 3; ++k) s.SetFloat(kFloatKeys[k], static_cast<float>(frame) * 0.5f + k);
    for (int k = 0; k < 3; ++k)
        s.SetString(kStringKeys[k], (frame & 1) ? kStringValues[k] : kStringValues[k] + "!");
}

// The same number of bytes, overwritten in place and made durable.
bool rawWrite(int fd, std::vector<char>& bytes, int frame) {
    bytes[0] = static_cast<char>(frame);
    return ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) &&
           ::fdatasync(fd) == 0;
}

void BM_PrefCommit10(benchmark::State& state) {
    store::PrefStore s;
    if (!s.Open(gDir / "prefs")) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        writeFrame(s, ++frame);
        s.Commit();
    }
    if (s.pendingCount() != 0) state.SkipWithError("a commit failed");
}

void BM_RawWriteFdatasync(benchmark::State& state) {
    const int fd = ::open((gDir / "raw.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        state.SkipWithError("cannot open the raw file");
        return;
    }
    std::vector<char> bytes(payloadBytes(), 'p');
    int frame = 0;
    for (auto _ : state) {
        if (!rawWrite(fd, bytes, ++frame)) {
            state.SkipWithError("write or fdatasync failed");
            break;
        }
    }
    ::close(fd);
}

// Both in the same iteration, so a disk that is slower for a while (other programs
// writing) weighs on both sides alike; the time shown is the pair's.
void BM_PairedCommitAndRaw(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    store::PrefStore s;
    const int fd = ::open((gDir / "paired.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!s.Open(gDir / "paired") || fd < 0) {
        state.SkipWithError("cannot open the store or the raw file");
        if (fd >= 0) ::close(fd);
        return;
    }
    std::vector<char> bytes(payloadBytes(), 'p');
    double commitUs = 0, rawUs = 0;
    int frame = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        writeFrame(s, ++frame);
        s.Commit();
        const auto t1 = Clock::now();
        if (!rawWrite(fd, bytes, frame)) {
            state.SkipWithError("write or fdatasync failed");
            break;
        }
        const auto t2 = Clock::now();
        commitUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        rawUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    ::close(fd);
    using benchmark::Counter;
    state.counters["commit_us"] = Counter(commitUs, Counter::kAvgIterations);
    state.counters["raw_us"] = Counter(rawUs, Counter::kAvgIterations);
    state.counters["ratio"] = rawUs > 0 ? commitUs / rawUs : 0;
}

BENCHMARK(BM_PrefCommit10)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RawWriteFdatasync)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PairedCommitAndRaw)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Shows the usual table and keeps each benchmark's median for the ratio.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
                if (auto ratio = run.counters.find("ratio"); ratio != run.counters.end())
                    pairedRatio = ratio->second.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
    double pairedRatio = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::string pattern = (fs::temp_directory_path() / "store_commit-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    gDir = pattern;
    std::printf("folder: %s, payload %zu bytes per frame\n", gDir.c_str(), payloadBytes());

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto commit = reporter.medians.find("BM_PrefCommit10");
    const auto raw = reporter.medians.find("BM_RawWriteFdatasync");
    if (commit != reporter.medians.end() && raw != reporter.medians.end() && raw->second > 0) {
        const double ratio = commit->second / raw->second;
        std::printf("median commit %.1f us, raw write+fdatasync %.1f us, ratio %.2f "
                    "(goal <= 1.50): %s\n",
                    commit->second, raw->second, ratio, ratio <= 1.5 ? "met" : "NOT met");
    }
    if (reporter.pairedRatio > 0)
        std::printf("paired in one loop: median ratio %.2f\n", reporter.pairedRatio);
    std::error_code ec;
    fs::remove_all(gDir, ec);
    return 0;
}
