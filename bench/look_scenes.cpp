// Build time and memory of the makeup and wardrobe scenes beside the girl's spa, run
// side by side in rounds (the order turns each round): each load starts from an
// empty texture cache on the offscreen software device and counts the frames until
// the chosen girl is built and dressed. Prints the medians of the build time, of the
// pixels the device holds and of the resident set's growth, and each scene's ratio to
// the spa. Goal: within 1.5 times the spa.
//
//   build/bench/bench_look_scenes [rounds]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/char_selection_obj.h"
#include "platform/engine/engine.h"
#include "platform/present/graphics.h"
#include "platform/present/input.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/event_system.h"
#include "platform/store/pref_store.h"
#include "platform/store/prefs.h"
#include "scenes/scene_registry.h"

namespace {

using Clock = std::chrono::steady_clock;

double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Sample {
    std::vector<double> ms, pixelsMB, rssMB;
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    auto device = present::SdlRenderDevice::Offscreen(1280, 720);
    if (!device) return 1;
    present::Graphics::SetDevice(device.get());
    store::PrefStore prefs;  // memory only
    store::Prefs::Use(&prefs);
    scenes::RegisterGameScenes();
    game::CharSelectionObj::record = {.SelectedChar = 1, .Female_Bool = true};
    const std::vector<std::string> names{"3.FemaleSPA", "5.FemaleDressUp", "4.FemaleMakeUp"};
    std::map<std::string, Sample> samples;
    {
        // The libraries' first-use costs before measuring.
        engine::Engine warm;
        present::Input::Install();
        warm.LoadSceneNow(names[0]);
        warm.StepFrames(3);
    }
    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < names.size(); ++k) {
            const std::string& name = names[(k + size_t(round)) % names.size()];
            present::TextureCache::Clear();
            const double rss0 = ResidentBytes();
            const size_t pixels0 = device->textureBytes();
            const auto t0 = Clock::now();
            {
                engine::Engine engine;
                present::Input::Install();
                present::EventSystem::Reset();
                engine.LoadSceneNow(name);
                engine.StepFrames(3);  // Awake and Start: the figure is built and dressed
                Sample& s = samples[name];
                s.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                s.pixelsMB.push_back(double(device->textureBytes() - pixels0) / (1024.0 * 1024.0));
                s.rssMB.push_back((ResidentBytes() - rss0) / (1024.0 * 1024.0));
            }
        }
    const Sample& spa = samples[names[0]];
    const double spaMs = Median(spa.ms), spaPixels = Median(spa.pixelsMB), spaRss = Median(spa.rssMB);
    std::printf("%d rounds, medians\n%-18s %10s %8s %12s %8s %12s\n", rounds, "scene", "build ms", "x spa", "pixels MB",
                "x spa", "RSS grew MB");
    for (const std::string& name : names) {
        const Sample& s = samples[name];
        const double ms = Median(s.ms), px = Median(s.pixelsMB), rss = Median(s.rssMB);
        std::printf("%-18s %10.1f %8.2f %12.1f %8.2f %12.1f\n", name.c_str(), ms, spaMs > 0 ? ms / spaMs : 0, px,
                    spaPixels > 0 ? px / spaPixels : 0, rss);
    }
    std::printf("goal: build time and pixels within 1.5 x the spa (RSS growth is shown; the heap keeps freed pages)\n");
    (void)spaRss;
    present::Graphics::SetDevice(nullptr);
    store::Prefs::Use(nullptr);
    return 0;
}
