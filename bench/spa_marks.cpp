// Frame cost of the girl's spa while the soap is held over the face, with 1,000 and
// with 36,000 foam marks (ten minutes of holding at 60 frames a second): the whole
// frame (input, update, tweens, drawing at 1280 x 720 on the offscreen software
// renderer), a new mark every frame as in play. With the marks' layer baking settled
// marks, 36,000 marks must cost at most 1.5 times 1,000 marks; the same frames with
// every mark drawn one by one are shown beside them. The shower after such a lather
// shrinks every mark each frame, so its frames bake the whole layer again (leaving
// out the marks covered by later ones): measured too. Prints the medians and ratios.
//
// Two more pairs, each measured within one run of the scene:
// - The clearing frame: the shower played to its end over 36,000 marks, as the game
//   does it, every frame timed; the frame that destroys the marks against the median
//   shower frame before it (goal: within 2x). Offscreen, and in a window when there is
//   a display (DISPLAY=:1 under Xvfb, say).
// - The first bakes: with 36,000 settled marks, the frames after a change of screen
//   size (1280 x 720 to 1920 x 1080: a new resolution of the layer) and after the
//   layer is enabled again (its first draw); the worst of each against the worst of
//   the same frames without marks (goal: within 2x). A resize costs its frame the
//   scene's own work at the new size (art, layout) with or without marks: what is
//   the marks' is what 36,000 add to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/char_selection_obj.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/present/backend.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"
#include "platform/present/input.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/ui/event_system.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/screen.h"
#include "platform/store/pref_store.h"
#include "platform/store/prefs.h"
#include "scenes/scene_registry.h"
#include "spa/female_spa_obj.h"
#include "spa/mark_layer.h"
#include "spa/mask_over.h"

using namespace game;

namespace {

using engine::GameObject;
using engine::Vector2;
using present::Input;

constexpr float kStep = 1.f / 60.f;
constexpr Vector2 kFace{640, 330};  // the face's centre in pixels at 1280 x 720

// The spa scene with the soap held over the face and `marks` foam marks under MaskPlace,
// drawn offscreen, or in a window (SDL's own renderer for it, no vsync).
struct Spa {
    std::unique_ptr<present::Backend> window;
    std::unique_ptr<present::SdlRenderDevice> offscreen;
    present::SdlRenderDevice* device = nullptr;
    std::unique_ptr<engine::Engine> engine;
    store::PrefStore prefs;  // memory only
    double angle = 0;

    Spa(int marks, bool bake, bool windowed = false) {
        if (windowed) {
            window = present::Backend::Open({.headless = false, .title = "spa marks", .vsync = false});
            if (window) device = &window->sdlDevice();
        } else {
            offscreen = present::SdlRenderDevice::Offscreen(1280, 720);
            device = offscreen.get();
        }
        present::Graphics::SetDevice(device);
        store::Prefs::Use(&prefs);
        engine = std::make_unique<engine::Engine>();
        engine::Random::InitState(7);
        Input::Install();
        present::EventSystem::Reset();
        present::Graphics::Install();
        present::Graphics::SetDrawEveryFrame(true);
        scenes::RegisterGameScenes();
        CharSelectionObj::record = {};
        engine->LoadSceneNow("3.FemaleSPA");
        engine->StepFrames(3, kStep);

        // Open the soap, grab it and bring it over the face, as a player would.
        const Vector2 button = GameObject::Find("Btn0")->GetComponent<present::RectTransform>()->screenRect().center();
        Input::PointerDown(button);
        engine->Step(kStep);
        Input::PointerUp(button);
        engine->StepFrames(30, kStep);
        SpaObj* spa = FemaleSPAObj::instance.Get();
        const Vector2 soap = present::Camera::main()->WorldToScreenPoint(spa->SoapObj->transform().position().xy());
        Input::PointerDown(soap);
        engine->Step(kStep);
        for (int i = 1; i <= 20; ++i) {
            Input::PointerMove(soap + (kFace - soap) * (float(i) / 20));
            engine->Step(kStep);
        }

        // The marks of a long lather, spread over the face like the finger's path.
        MaskOverBase* painter = spa->FaceCol->GetComponent<MaskOverBase>();
        engine::Transform* place = &spa->MaskPlace->transform();
        present::Camera* cam = present::Camera::main();
        for (int i = place->childCount(); i < marks; ++i) {
            GameObject* m = painter->FoamTemplate.Make();
            m->transform().SetParent(place, true);
            const Vector2 at{engine::Random::Range(510.f, 770.f), engine::Random::Range(220.f, 460.f)};
            const Vector2 w = cam->ScreenToWorldPoint(at);
            m->transform().SetPosition({w.x, w.y, -2});
            m->transform().SetLocalScale({100, 100, 100});
        }
        spa->Marks()->bakeSettled = bake;
        for (int i = 0; i < 30; ++i) Frame();  // the layer bakes what settled
    }
    // Lets the soap go with the bar full, opens the shower and brings it over the face.
    void StartShower() {
        Input::PointerUp(Input::pointerPosition());
        engine->StepFrames(30, kStep);
        const Vector2 button = GameObject::Find("Btn1")->GetComponent<present::RectTransform>()->screenRect().center();
        Input::PointerDown(button);
        engine->Step(kStep);
        Input::PointerUp(button);
        engine->StepFrames(30, kStep);
        SpaObj* spa = FemaleSPAObj::instance.Get();
        const Vector2 shower = present::Camera::main()->WorldToScreenPoint(spa->ShowerObj->transform().position().xy());
        Input::PointerDown(shower);
        engine->Step(kStep);
        for (int i = 1; i <= 10; ++i) {
            Input::PointerMove(shower + (kFace - shower) * (float(i) / 10));
            engine->Step(kStep);
        }
    }
    ~Spa() {
        engine.reset();
        present::Graphics::SetDevice(nullptr);
        window.reset();
        store::Prefs::Use(nullptr);
    }
    // One frame of play: the finger circles over the face, one new mark lands.
    void Frame() {
        if (window) window->PollEvents();
        angle += 0.15;
        Input::PointerMove(kFace + Vector2{float(std::cos(angle)) * 90, float(std::sin(angle)) * 70});
        engine->Step(kStep);
    }
};

void SpaFrame(benchmark::State& state, bool bake) {
    Spa spa(int(state.range(0)), bake);
    for (auto _ : state) spa.Frame();
    const MarkLayer::Stats& s = FemaleSPAObj::instance->Marks()->stats();
    state.counters["marks"] = double(FemaleSPAObj::instance->MaskPlace->transform().childCount());
    state.counters["drawn_one_by_one"] = double(s.direct);
}

void BM_SpaFrameBaked(benchmark::State& state) { SpaFrame(state, true); }

void BM_SpaShowerFrame(benchmark::State& state) {
    Spa spa(int(state.range(0)), true);
    spa.StartShower();
    double worst = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        spa.Frame();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["worst_ms"] = worst;
    const MarkLayer::Stats& s = FemaleSPAObj::instance->Marks()->stats();
    state.counters["marks"] = double(FemaleSPAObj::instance->MaskPlace->transform().childCount());
    state.counters["left_out"] = double(s.hidden);
}
void BM_SpaFrameOneByOne(benchmark::State& state) { SpaFrame(state, false); }

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds of one frame of play.
double TimedFrame(Spa& spa) {
    const auto t0 = std::chrono::steady_clock::now();
    spa.Frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_SpaClearingFrame(benchmark::State& state) {
    double clearing = 0, shower = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool windowed = state.range(1) != 0;
        if (windowed && !std::getenv("DISPLAY")) {
            state.SkipWithError("no display for a window");
            return;
        }
        Spa spa(int(state.range(0)), true, windowed);
        spa.StartShower();
        state.ResumeTiming();
        engine::Transform& place = FemaleSPAObj::instance->MaskPlace->transform();
        std::vector<double> frames;
        // The shower washes the foam away over about five seconds, then clears the marks.
        for (int i = 0; i < 60 * 20 && place.childCount() > 0; ++i) frames.push_back(TimedFrame(spa));
        if (place.childCount() > 0) {
            state.SkipWithError("the shower never cleared the marks");
            return;
        }
        clearing = frames.back();
        frames.pop_back();
        shower = Median(frames);
    }
    state.counters["clearing_ms"] = clearing;
    state.counters["shower_ms"] = shower;
    state.counters["ratio"] = shower > 0 ? clearing / shower : 0;
}

// The worst of the next `frames` frames, and the median of their last third.
struct After {
    double worst = 0, settled = 0;
};
After FramesAfter(Spa& spa, int frames) {
    std::vector<double> t;
    for (int i = 0; i < frames; ++i) t.push_back(TimedFrame(spa));
    After a;
    a.worst = *std::max_element(t.begin(), t.end());
    a.settled = Median(std::vector<double>(t.end() - frames / 3, t.end()));
    return a;
}

void BM_SpaFirstBake(benchmark::State& state) {
    Spa spa(int(state.range(0)), true);
    After resized, enabled;
    double before = 0;
    for (auto _ : state) {
        std::vector<double> t;
        for (int i = 0; i < 30; ++i) t.push_back(TimedFrame(spa));
        before = Median(t);
        // A new screen size: the layer's resolution changes.
        const bool big = present::Screen::size().y < 1000;
        spa.device->ResizeOffscreen(big ? 1920 : 1280, big ? 1080 : 720);
        present::Screen::Set(spa.device->outputSize());
        resized = FramesAfter(spa, 90);
        // The layer off and on again: its next draw is its first.
        MarkLayer* layer = FemaleSPAObj::instance->Marks();
        layer->SetEnabled(false);
        layer->SetEnabled(true);
        enabled = FramesAfter(spa, 90);
    }
    state.counters["before_ms"] = before;
    state.counters["resize_worst_ms"] = resized.worst;
    state.counters["resize_settled_ms"] = resized.settled;
    state.counters["resize_ratio"] = resized.settled > 0 ? resized.worst / resized.settled : 0;
    state.counters["enable_worst_ms"] = enabled.worst;
    state.counters["enable_settled_ms"] = enabled.settled;
    state.counters["enable_ratio"] = enabled.settled > 0 ? enabled.worst / enabled.settled : 0;
}

BENCHMARK(BM_SpaFrameBaked)->Arg(1000)->Arg(36000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpaShowerFrame)->Arg(1000)->Arg(36000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpaClearingFrame)->Args({36000, 0})->Args({36000, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)
    ->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpaFirstBake)->Arg(0)->Arg(36000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)
    ->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpaFrameOneByOne)->Arg(1000)->Arg(36000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(3)->ReportAggregatesOnly(true);

// Shows the usual table and keeps each benchmark's median for the ratios.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
                for (const auto& [name, counter] : run.counters)
                    counters[run.run_name.function_name + "/" + run.run_name.args + "." + name] = counter;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
    std::map<std::string, double> counters;  // "BM_Name.counter": the median over repetitions
    double Counter(const std::string& name) const {
        auto it = counters.find(name);
        return it == counters.end() ? 0 : it->second;
    }
};

void PrintFrames(const MedianReporter& r) {
    for (const char* where : {"36000/0", "36000/1"}) {
        const std::string k = std::string("BM_SpaClearingFrame/") + where + ".";
        if (!r.counters.contains(k + "ratio")) continue;
        const double ratio = r.Counter(k + "ratio");
        std::printf("clearing 36,000 marks (%s): %.2f ms against %.2f ms for a shower frame, ratio %.2f (goal 2: %s)\n",
                    where[6] == '1' ? "window" : "offscreen", r.Counter(k + "clearing_ms"), r.Counter(k + "shower_ms"),
                    ratio, ratio <= 2 ? "met" : "NOT met");
    }
    if (r.counters.contains("BM_SpaFirstBake/36000.resize_worst_ms") && r.counters.contains("BM_SpaFirstBake/0.resize_worst_ms"))
        for (const char* what : {"resize", "enable"}) {
            const std::string k = std::string(what) + "_worst_ms";
            const double many = r.Counter("BM_SpaFirstBake/36000." + k), none = r.Counter("BM_SpaFirstBake/0." + k);
            const double ratio = none > 0 ? many / none : 0;
            std::printf("first bake after %s: worst frame %.2f ms with 36,000 marks, %.2f ms without marks "
                        "(settled %.2f ms), ratio %.2f (goal 2: %s)\n",
                        what, many, none, r.Counter("BM_SpaFirstBake/36000." + std::string(what) + "_settled_ms"), ratio,
                        ratio > 0 && ratio <= 2 ? "met" : "NOT met");
        }
}

void PrintRatio(const MedianReporter& r, const char* name, bool goal) {
    auto few = r.medians.find(std::string(name) + "/1000");
    auto many = r.medians.find(std::string(name) + "/36000");
    if (few == r.medians.end() || many == r.medians.end() || few->second <= 0) return;
    const double ratio = many->second / few->second;
    std::printf("%s: median frame %.2f ms with 1,000 marks, %.2f ms with 36,000, ratio %.2f", name, few->second,
                many->second, ratio);
    if (goal) std::printf(" (goal 1.5: %s)", ratio <= 1.5 ? "met" : "NOT met");
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatio(reporter, "BM_SpaFrameBaked", true);
    PrintRatio(reporter, "BM_SpaShowerFrame", false);
    PrintRatio(reporter, "BM_SpaFrameOneByOne", false);
    PrintFrames(reporter);
    return 0;
}
