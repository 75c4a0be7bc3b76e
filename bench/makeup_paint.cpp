// Frame cost of the makeup scene while the lipstick is rubbed over the lips, with the
// three painted areas (lips, closed lids, cheeks) cut into 10 and into 40 pieces each:
// the whole frame (input, update, the overlap step, the stencil of every area, drawing
// at 1280 x 720 on the offscreen software renderer). The tasks start over every
// second, so pieces are wiped all along. Goal: 3 x 40 pieces within 1.2 times 3 x 10.
// Prints the medians and the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "core/char_selection_obj.h"
#include "dressup/female_controller.h"
#include "makeup/female_make_obj.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"
#include "platform/present/input.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/ui/event_system.h"
#include "platform/store/pref_store.h"
#include "platform/store/prefs.h"
#include "scenes/scene_registry.h"

using namespace game;

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Ref;
using engine::Vector2;
using present::Input;

constexpr float kStep = 1.f / 60.f;
constexpr Vector2 kMouth{640, 430};  // pixels at 1280 x 720

// The area's pieces replaced by `count` pieces over the same box (10 x 4 or 5 x 2).
void Recut(std::vector<Ref<GameObject>>& pieces, int count) {
    if (pieces.empty()) return;
    GameObject* parent = &pieces.front()->transform().parent()->gameObject();
    const std::string name = pieces.front()->name();
    Rect box = pieces.front()->GetComponent<present::BoxCollider2D>()->worldBounds();
    for (const Ref<GameObject>& p : pieces) {
        const Rect r = p->GetComponent<present::BoxCollider2D>()->worldBounds();
        const float x1 = std::max(box.x + box.width, r.x + r.width), y1 = std::max(box.y + box.height, r.y + r.height);
        box = {std::min(box.x, r.x), std::min(box.y, r.y), 0, 0};
        box.width = x1 - box.x;
        box.height = y1 - box.y;
        GameObject::Destroy(p.Get());
    }
    pieces.clear();
    const int rows = count >= 40 ? 4 : 2, cols = count / rows;
    const float w = box.width / float(cols), h = box.height / float(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            GameObject* g = GameObject::Create(name, &parent->transform());
            g->transform().SetPosition({box.x + (float(c) + 0.5f) * w, box.y + (float(r) + 0.5f) * h, 0});
            g->AddComponent<present::BoxCollider2D>(present::BoxColliderDef{.size = {w, h}, .isTrigger = true});
            pieces.push_back(g);
        }
}

struct Makeup {
    std::unique_ptr<present::SdlRenderDevice> device;
    std::unique_ptr<engine::Engine> engine;
    store::PrefStore prefs;  // memory only
    FemaleMakeObj* make = nullptr;
    double angle = 0;
    int frames = 0;

    explicit Makeup(int pieces) {
        device = present::SdlRenderDevice::Offscreen(1280, 720);
        present::Graphics::SetDevice(device.get());
        store::Prefs::Use(&prefs);
        engine = std::make_unique<engine::Engine>();
        engine::Random::InitState(7);
        Input::Install();
        present::EventSystem::Reset();
        present::Graphics::Install();
        present::Graphics::SetDrawEveryFrame(true);
        scenes::RegisterGameScenes();
        CharSelectionObj::record = {};
        engine->LoadSceneNow("4.FemaleMakeUp");
        engine->StepFrames(3, kStep);
        make = FemaleMakeObj::instance.Get();
        Recut(make->LipsMask, pieces);
        Recut(make->ShadeMask, pieces);
        Recut(make->BlushOnMask, pieces);
        // All three areas at work: the lids open, every task started, the lipstick held.
        make->MainGrid_Click(2);
        FemaleController* look = FemaleController::instance.Get();
        look->EyeShade_Click(1);
        look->BlusOn_Click(2);
        make->BlushOn_Work();
        look->Lips_Click(3);
        engine->StepFrames(3, kStep);
        const Vector2 tool = present::Camera::main()->WorldToScreenPoint(make->Lipstick->transform().position().xy());
        Input::PointerDown(tool);
        engine->Step(kStep);
        for (int i = 1; i <= 20; ++i) {
            Input::PointerMove(tool + (kMouth - tool) * (float(i) / 20));
            engine->Step(kStep);
        }
    }
    ~Makeup() {
        engine.reset();
        present::Graphics::SetDevice(nullptr);
        store::Prefs::Use(nullptr);
    }
    // One frame of play: the finger rubs across the lips; every second the tasks
    // start over, so there is always something to wipe.
    void Frame() {
        if (++frames % 60 == 0)
            for (auto* pieces : {&make->LipsMask, &make->ShadeMask, &make->BlushOnMask})
                for (const Ref<GameObject>& p : *pieces) p->SetActive(true);
        angle += 0.2;
        Input::PointerMove(kMouth + Vector2{float(std::cos(angle)) * 45, float(std::sin(angle * 0.5)) * 25});
        engine->Step(kStep);
    }
};

void BM_MakeupPaintFrame(benchmark::State& state) {
    Makeup m(int(state.range(0)));
    for (auto _ : state) m.Frame();
    state.counters["pieces"] = double(m.make->LipsMask.size() + m.make->ShadeMask.size() + m.make->BlushOnMask.size());
}
BENCHMARK(BM_MakeupPaintFrame)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(5)->ReportAggregatesOnly(true);

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.args] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto few = reporter.medians.find("10"), many = reporter.medians.find("40");
    if (few != reporter.medians.end() && many != reporter.medians.end() && few->second > 0) {
        const double ratio = many->second / few->second;
        std::printf("makeup frame: median %.2f ms with 3 x 10 pieces, %.2f ms with 3 x 40, ratio %.2f (goal 1.2: %s)\n",
                    few->second, many->second, ratio, ratio <= 1.2 ? "met" : "NOT met");
    }
    return 0;
}
