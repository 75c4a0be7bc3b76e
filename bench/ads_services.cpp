// The ad and analytics services under load:
//  - Notifications: 10,000 SDK notifications delivered in one frame to a receiver whose
//    object holds 8 or 100 components (one of them receives); the per-notification
//    cost should not grow with the object (goal: 100 within 1.2x of 8).
//  - Misses: 1,000 interstitial and 1,000 rewarded availability misses through the
//    four networks in the full order, every SDK answering "no fill"; the counters show
//    the SDK handlers connected and the interstitial objects alive before and after
//    (goal: flat), and the process's resident memory growth.
//  - Appends: one line appended to analytics.jsonl and to ads.log when the file holds
//    1 kB and 10 MB (goal: the same cost).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ads/ad_log.h"
#include "ads/ad_receivers.h"
#include "ads/initialize_iron_source.h"
#include "ads/intiize_lovin.h"
#include "ads/intitialize_admob_ads.h"
#include "ads/intitialize_vendor_ads.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/ads/admob_sdk.h"
#include "platform/services/ads/ironsource_sdk.h"
#include "platform/services/ads/sdk_events.h"
#include "platform/services/ads/sdk_runner.h"
#include "platform/services/ads/sim_network.h"
#include "platform/services/ads/vendor_sdk.h"
#include "platform/services/analytics_service.h"
#include "platform/services/append_file.h"
#include "platform/services/device.h"
#include "platform/services/settings.h"
#include "scenes/kit/services_prefab.h"

namespace {

namespace fs = std::filesystem;

class Counting : public engine::Component {
public:
    int received = 0;
    void Receive(std::string_view m) override {
        if (m == "VideoWatches") ++received;
    }
};
class Plain : public engine::Component {};

void BM_NotificationsToReceiver(benchmark::State& state) {
    engine::Engine engine;
    engine.StepFrames(1);
    engine::GameObject* target = engine::GameObject::Create("Receiver");
    auto* counter = target->AddComponent<Counting>();
    for (int i = 1; i < state.range(0); ++i) target->AddComponent<Plain>();
    game::AdReceivers::callBackObject = target;
    constexpr int kPerFrame = 10'000;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kPerFrame; ++i)
            services::ads::SdkQueue::Post([] { game::AdReceivers::ToRewarded("VideoWatches"); });
        engine.StepFrames(1);  // posted this frame: due in the next
        engine::Time::frameCount += 1;
        state.ResumeTiming();
        services::ads::SdkQueue::Pump();
    }
    benchmark::DoNotOptimize(counter->received);
    state.SetItemsProcessed(state.iterations() * kPerFrame);
    game::AdReceivers::callBackObject.Reset();
}
BENCHMARK(BM_NotificationsToReceiver)->Arg(8)->Arg(100)->Unit(benchmark::kMillisecond);

long residentKb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_MissesThroughTheFullOrders(benchmark::State& state) {
    services::Settings::Get().LoadText(R"({"ads": {"simulated": {
        "admob": {"fillRate": 0, "loadLatencySeconds": 0},
        "vendor": {"fillRate": 0, "loadLatencySeconds": 0},
        "ironsource": {"fillRate": 0, "loadLatencySeconds": 0},
        "applovin": {"fillRate": 0, "loadLatencySeconds": 0}}, "applovin": {"sdkKey": "bench"}}})",
                                       "bench");
    engine::Log::SetEnabled(false);
    auto dir = fs::temp_directory_path() / ("makeover-bench-ads-" + std::to_string(::getpid()));
    services::Device::SetFolders(dir, dir / "cache");
    for (auto _ : state) {
        services::ads::ResetSimulatedSdks();
        engine::Engine engine;
        scenes::BuildServices();
        engine.StepFrames(30);
        auto* admob = game::IntitializeAdmobAds::_instance.Get();
        auto* iron = game::InitializeIronSource::instance.Get();
        auto* lovin = game::IntiizeLovin::instance.Get();
        auto* vendor = game::IntitializeVendorAds::instance.Get();
        auto handlers = [] {
            return double(services::ads::admob::RewardBasedVideoAd::Instance().handlerCount() +
                          services::ads::ironsource::IronSourceEvents::handlerCount() +
                          services::ads::vendor::Advertisement::listenerCount());
        };
        double handlersBefore = handlers();
        double interBefore = services::ads::admob::InterstitialAd::live();
        long rssBefore = residentKb();
        for (int i = 0; i < 1000; ++i) {
            // The interstitial order, then the rewarded order: every network asked in turn.
            bool any = admob->HasAdmobInterstialAvaible() || iron->HasIronSourceInter() ||
                       lovin->HasInterstitalAd() || vendor->HasVideoAd();
            any = any || admob->HasRewardedAvaiable() || iron->HasIronSourceRewarded() || lovin->HasRewardedAd() ||
                  vendor->HasRewardedVideoAd();
            benchmark::DoNotOptimize(any);
            engine.StepFrames(2);  // the no-fill answers come in
        }
        state.counters["handlers_before"] = handlersBefore;
        state.counters["handlers_after"] = handlers();
        state.counters["interstitials_before"] = interBefore;
        state.counters["interstitials_after"] = services::ads::admob::InterstitialAd::live();
        state.counters["rss_growth_kB"] = double(residentKb() - rssBefore);
        state.counters["queued_after"] = double(services::ads::SdkQueue::pending());
        game::IntitializeAdmobAds::interstitial.reset();
    }
    services::ads::ResetSimulatedSdks();
    engine::Log::SetEnabled(true);
    services::Settings::Get().Clear();
    fs::remove_all(dir);
}
BENCHMARK(BM_MissesThroughTheFullOrders)->Iterations(3)->Unit(benchmark::kMillisecond);

// Appends to a file that already holds `range(1)` bytes; 0: analytics.jsonl, 1: ads.log.
void BM_AppendAtSize(benchmark::State& state) {
    auto dir = fs::temp_directory_path() / ("makeover-bench-append-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    services::Device::SetFolders(dir, dir / "cache");
    const bool adLog = state.range(0) == 1;
    const fs::path file = dir / (adLog ? "ads.log" : "analytics.jsonl");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        std::string filler(1023, 'x');
        for (int64_t written = 0; written < state.range(1); written += 1024) out << filler << '\n';
    }
    engine::Log::SetEnabled(false);
    for (auto _ : state) {
        if (adLog) game::AdLog::Write("admob", "rewarded", "available: no");
        else services::Analytics::CustomEvent("Self Retention", {{"AssignAdIds", "3.5"}});
        state.PauseTiming();
        // Keep the size: cut the line just appended (rotation never triggers at these sizes).
        fs::resize_file(file, uint64_t(state.range(1)));
        state.ResumeTiming();
    }
    engine::Log::SetEnabled(true);
    fs::remove_all(dir);
}
BENCHMARK(BM_AppendAtSize)
    ->ArgsProduct({{0, 1}, {1 << 10, 10 << 20}})
    ->ArgNames({"ads_log", "bytes"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
