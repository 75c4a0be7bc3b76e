// Destroying k children of one parent in one frame (as the spa clears its marks), for
// k from 1,000 to 36,000, and the same number of objects as roots of their own. The
// cost per object must stay flat as k grows (linear, not quadratic); the frame with
// nothing to destroy is shown beside them. Prints the cost per object at each size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace {

using engine::GameObject;

// A frame that destroys `k` objects: children of one parent, or roots.
void DestroyFrame(benchmark::State& state, bool siblings) {
    const int k = int(state.range(0));
    engine::Engine world;
    GameObject* parent = GameObject::Create("Place");
    for (auto _ : state) {
        state.PauseTiming();
        // Some that stay, before and after: the list is compacted, not dropped.
        std::vector<GameObject*> doomed;
        for (int i = 0; i < k + 20; ++i) {
            GameObject* g = GameObject::Create("Mark", siblings ? &parent->transform() : nullptr);
            if (i >= 10 && i < k + 10) doomed.push_back(g);
        }
        for (GameObject* g : doomed) GameObject::Destroy(g);
        state.ResumeTiming();
        world.Step(1.f / 60);
        state.PauseTiming();
        for (engine::Transform* t : parent->transform().children()) GameObject::Destroy(&t->gameObject());
        for (engine::Transform* t : world.survivors().roots())
            if (&t->gameObject() != parent) GameObject::Destroy(&t->gameObject());
        world.Step(1.f / 60);
        state.ResumeTiming();
    }
}

void BM_DestroyChildren(benchmark::State& state) { DestroyFrame(state, true); }
void BM_DestroyRoots(benchmark::State& state) { DestroyFrame(state, false); }

BENCHMARK(BM_DestroyChildren)->Arg(1000)->Arg(6000)->Arg(36000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DestroyRoots)->Arg(1000)->Arg(6000)->Arg(36000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                perObject[run.run_name.function_name][std::stoi(run.run_name.args)] =
                    run.GetAdjustedRealTime() * 1000 / std::stod(run.run_name.args);  // ms -> us
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::map<int, double>> perObject;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [name, sizes] : reporter.perObject) {
        std::printf("%s: microseconds per object", name.c_str());
        for (const auto& [k, us] : sizes) std::printf("  %d: %.2f", k, us);
        if (sizes.size() > 1)
            std::printf("  (largest / smallest %.2f, linear if near 1)", sizes.rbegin()->second / sizes.begin()->second);
        std::printf("\n");
    }
    return 0;
}
