// Cost of an achievement addition, in a burst of 1,000 in one frame against a burst
// of 10 (the queue of notices grows with the burst), run side by side in rounds;
// prints the medians of the per-call time and their ratio (goal: within 1.2). Then
// opens and closes the achievement panel 100 times and prints the survivors' object
// count before and after (goal: unchanged: the rows are reused).
//
//   build/bench/bench_achievements [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "achievements/achievement_updater.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/pref_store.h"
#include "platform/store/prefs.h"
#include "scenes/kit/achievement_overlay.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Nanoseconds per call of a burst of `calls` additions below the target, in one frame.
double Burst(engine::Engine& engine, int calls) {
    auto* updater = game::AchievementUpdater::Instance.Get();
    store::Prefs::SetFloat("GoldFree", 0);
    const auto t0 = Clock::now();
    for (int i = 0; i < calls; ++i) updater->Add("GoldFree", 0.001f);
    const auto t1 = Clock::now();
    engine.StepFrames(1, 1.f / 60);
    updater->dictionaryToQue.clear();
    engine::Log::ClearHistory();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / calls;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    store::PrefStore prefs;  // memory only
    store::Prefs::Use(&prefs);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine engine;
    engine::SceneManager::Register("bench.empty", 950, [](engine::Scene&) { engine::GameObject::Create("Thing"); });
    engine.LoadSceneNow("bench.empty");
    scenes::BuildAchievementOverlay();
    engine.StepFrames(2, 1.f / 60);

    std::vector<double> small, large;
    for (int r = 0; r < rounds; ++r) {
        // The order turns each round, so a drift of the machine weighs on both.
        if (r % 2) {
            large.push_back(Burst(engine, 1000));
            small.push_back(Burst(engine, 10));
        } else {
            small.push_back(Burst(engine, 10));
            large.push_back(Burst(engine, 1000));
        }
    }
    const double s = Median(small), l = Median(large);
    std::printf("Add, burst of 10:    %8.1f ns per call (median of %d)\n", s, rounds);
    std::printf("Add, burst of 1000:  %8.1f ns per call (median of %d)\n", l, rounds);
    std::printf("ratio 1000 / 10:     %8.2f (goal <= 1.2)\n", l / s);

    engine::Scene& survivors = engine.survivors();
    const size_t before = survivors.objectCount();
    engine::GameObject* panel = survivors.Find("AchievementPanel", true);
    for (int i = 0; i < 100; ++i) {
        panel->SetActive(true);
        engine.StepFrames(1, 1.f / 60);
        panel->SetActive(false);
        engine.StepFrames(1, 1.f / 60);
    }
    const size_t after = survivors.objectCount();
    std::printf("panel opened 100 times: %zu objects before, %zu after (goal: unchanged)\n", before, after);
    store::Prefs::Use(nullptr);
    return after == before ? 0 : 1;
}
