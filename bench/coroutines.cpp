// Resuming sequences that wait one frame, against the same sequence written as a
// state machine behind a virtual call with the same ready check. 1,000 sequences are
// resumed over 1,000 frames: 1,000,000 resumes per iteration. The program ends with the
// medians and their ratio against the goal (sequences <= 1.5x the state machine).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace {

constexpr int kSequences = 1000;
constexpr int kFrames = 1000;

struct Host : engine::Component {};

engine::Task Ticker(long& counter) {
    for (;;) {
        co_await engine::NextFrame();
        ++counter;
    }
}

void BM_CoroutineResumes(benchmark::State& state) {
    engine::Engine e;
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    long counter = 0;
    for (int i = 0; i < kSequences; ++i) host->StartCoroutine(Ticker(counter));
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            ++engine::Time::frameCount;
            e.scheduler().RunFrame();
        }
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kSequences * kFrames);
}

// The hand-written equivalent: a step function per sequence and a resume frame.
struct Machine {
    virtual ~Machine() = default;
    virtual void Step() = 0;
    int suspendFrame = 0;
};
struct TickerMachine final : Machine {
    long* counter;
    int stage = 0;
    explicit TickerMachine(long* c) : counter(c) {}
    void Step() override {
        if (stage == 1) ++*counter;
        stage = 1;
        suspendFrame = engine::Time::frameCount;
    }
};

// A second kind of machine, so the call site stays a real virtual call (with one
// implementation the compiler would inline it speculatively).
struct TockMachine final : Machine {
    long* counter;
    int stage = 0;
    explicit TockMachine(long* c) : counter(c) {}
    void Step() override {
        if (stage == 1) *counter += 1;
        stage = 1;
        suspendFrame = engine::Time::frameCount;
    }
};

void BM_StateMachineResumes(benchmark::State& state) {
    engine::Engine e;
    long counter = 0;
    std::vector<std::unique_ptr<Machine>> machines;
    for (int i = 0; i < kSequences; ++i) {
        if (i < kSequences / 2) machines.push_back(std::make_unique<TickerMachine>(&counter));
        else machines.push_back(std::make_unique<TockMachine>(&counter));
        machines.back()->Step();
    }
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            ++engine::Time::frameCount;
            for (auto& m : machines)
                if (engine::Time::frameCount > m->suspendFrame) m->Step();
        }
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kSequences * kFrames);
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;  // benchmark name -> ms
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

BENCHMARK(BM_CoroutineResumes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StateMachineResumes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double seq = reporter.medians["BM_CoroutineResumes"], machine = reporter.medians["BM_StateMachineResumes"];
    if (seq > 0 && machine > 0)
        std::printf("\nMedians of 5: sequences %.2f ms, state machine %.2f ms: %.2fx (goal <= 1.5x)\n", seq, machine,
                    seq / machine);
    return 0;
}
