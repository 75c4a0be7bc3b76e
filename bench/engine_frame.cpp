// Frame cost against the number of idle objects: an object with no per-frame work
// should cost nothing per frame, so 10,000 idle objects should step like 100.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace {

struct Idle : engine::Component {};
struct Spin : engine::Component {
    int n = 0;
    void Update() override { benchmark::DoNotOptimize(++n); }
};

void BM_FrameWithIdleObjects(benchmark::State& state) {
    engine::Engine e;
    const int idle = int(state.range(0));
    for (int i = 0; i < idle; ++i) {
        auto* g = engine::GameObject::Create("idle");
        g->AddComponent<Idle>();
        g->transform().SetLocalPosition({float(i), 0});
    }
    // The same small amount of real work in both cases.
    for (int i = 0; i < 50; ++i) engine::GameObject::Create("busy")->AddComponent<Spin>();
    e.StepFrames(2);
    for (auto _ : state) e.Step(1.f / 60.f);
    state.SetLabel(std::to_string(idle) + " idle objects");
}

}  // namespace

BENCHMARK(BM_FrameWithIdleObjects)->Arg(100)->Arg(10000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
