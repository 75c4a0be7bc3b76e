// A drawn interface frame with 100 and with 10,000 idle interface objects: the same
// visible screen (a backdrop, a title and a grid of 24 labelled buttons on a canvas
// scaled from 1920 x 1080) over idle controls the way a real scene holds them: closed
// popups, inactive panels full of images, labels and buttons (the goal's case). Beside
// it, the same controls left active with every graphic and button disabled, so the
// canvas holds them all and draws none. Each frame is a whole engine step on the offscreen
// software device at 1280 x 720, drawn and presented, timed in the thread's CPU time
// (the machine is shared). The cases run in turns, a fresh world each round; prints
// the median frame of each and the ratios. Goal: 10,000 within 1.1 times 100.
//
//   build/bench/bench_canvas_frame [rounds] [frames per round]
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/graphics.h"
#include "platform/present/input.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/canvas_scaler.h"
#include "platform/present/ui/event_system.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/text.h"

namespace {

using engine::GameObject;
using present::CreateRect;
using present::RectLayout;

constexpr float kStep = 1.f / 60.f;
constexpr int kPanels = 20;  // the inactive panels that hold the idle objects

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// How the idle controls are kept from drawing.
enum class Idle { InactivePanels, DisabledGraphics };

// A button: an image with a label, the way the scenes make them.
void AddButton(GameObject* parent, const RectLayout& at, const std::string& label, bool shown = true) {
    present::RectTransform* r = CreateRect(label, parent, at);
    auto* image = r->gameObject().AddComponent<present::Image>();
    image->color = engine::Color::Hex("#FF6FA5");
    image->SetEnabled(shown);
    r->gameObject().AddComponent<present::Button>()->SetEnabled(shown);
    present::RectTransform* t = CreateRect(label + " label", &r->gameObject());
    t->Stretch();
    auto* text = t->gameObject().AddComponent<present::Text>();
    text->text = label;
    text->fontSize = 40;
    text->alignment = present::TextAnchor::MiddleCenter;
    text->SetEnabled(shown);
}

// The visible screen, then `idle` idle controls (a third of them buttons, each with
// its label) spread over panels.
void BuildScene(int idle, Idle kind) {
    const bool disabled = kind == Idle::DisabledGraphics;
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<present::RectTransform>();
    root->AddComponent<present::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    root->AddComponent<present::Canvas>();
    present::RectTransform* back = CreateRect("Backdrop", root);
    back->Stretch();
    back->gameObject().AddComponent<present::Image>()->color = engine::Color::Hex("#FFE4EF");
    present::RectTransform* title = CreateRect("Title", root, {.anchoredPosition = {0, 420}, .sizeDelta = {1200, 120}});
    auto* titleText = title->gameObject().AddComponent<present::Text>();
    titleText->text = "Makeover Star";
    titleText->fontSize = 80;
    titleText->alignment = present::TextAnchor::MiddleCenter;
    for (int i = 0; i < 24; ++i)
        AddButton(root, {.anchoredPosition = {float(i % 6) * 280 - 700, 250 - float(i / 6) * 160}, .sizeDelta = {240, 120}},
                  "Item " + std::to_string(i));

    std::vector<GameObject*> panels;
    for (int p = 0; p < kPanels; ++p) {
        present::RectTransform* panel = CreateRect("Panel " + std::to_string(p), root);
        panel->Stretch();
        auto* shade = panel->gameObject().AddComponent<present::Image>();
        shade->color = engine::Color::Hex("#00000080");
        if (disabled) shade->SetEnabled(false);
        else panel->gameObject().SetActive(false);
        panels.push_back(&panel->gameObject());
    }
    // A button is two objects: itself and its label.
    for (int made = kPanels; made < idle;) {
        GameObject* panel = panels[size_t(made) % panels.size()];
        const RectLayout at{.anchoredPosition = {float(made % 40) * 40 - 800, float(made % 25) * 40 - 500},
                            .sizeDelta = {200, 100}};
        if (made % 3 == 0) {
            AddButton(panel, at, "Idle " + std::to_string(made), !disabled);
            made += 2;
        } else {
            CreateRect("Idle image", panel, at)->gameObject().AddComponent<present::Image>()->SetEnabled(!disabled);
            made += 1;
        }
    }
}

// One world with `idle` idle interface objects: median frame in milliseconds over `frames`.
double MedianFrame(int idle, Idle kind, int frames) {
    auto device = present::SdlRenderDevice::Offscreen(1280, 720);
    present::Graphics::SetDevice(device.get());
    double median = 0;
    {
        engine::Engine engine;
        present::Input::Install();
        present::EventSystem::Reset();
        present::Graphics::Install();
        present::Graphics::SetDrawEveryFrame(true);
        engine::SceneManager::Register("canvas.bench", 900, [idle, kind](engine::Scene&) { BuildScene(idle, kind); });
        engine.LoadSceneNow("canvas.bench");
        engine.StepFrames(30, kStep);  // starts, first rasters of the labels
        std::vector<double> ms;
        ms.reserve(size_t(frames));
        for (int i = 0; i < frames; ++i) {
            const double t0 = ThreadMs();
            engine.Step(kStep);
            ms.push_back(ThreadMs() - t0);
        }
        std::sort(ms.begin(), ms.end());
        median = ms[ms.size() / 2];
    }
    present::Graphics::SetDevice(nullptr);
    return median;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
    struct Case {
        const char* name;
        int idle;
        Idle kind;
        std::vector<double> ms;
    };
    std::vector<Case> cases{{"under inactive panels", 100, Idle::InactivePanels, {}},
                            {"under inactive panels", 10000, Idle::InactivePanels, {}},
                            {"active, all disabled", 100, Idle::DisabledGraphics, {}},
                            {"active, all disabled", 10000, Idle::DisabledGraphics, {}}};
    MedianFrame(100, Idle::InactivePanels, 30);  // the libraries' first-use costs before measuring
    for (int r = 0; r < rounds; ++r)
        for (size_t k = 0; k < cases.size(); ++k) {
            Case& c = cases[(k + size_t(r)) % cases.size()];  // the order turns every round
            c.ms.push_back(MedianFrame(c.idle, c.kind, frames));
        }
    std::printf("drawn interface frame at 1280 x 720, %d rounds of %d frames, medians of thread CPU time\n", rounds,
                frames);
    for (size_t k = 0; k < cases.size(); k += 2) {
        const double few = Median(cases[k].ms), many = Median(cases[k + 1].ms);
        std::printf("  idle objects %-26s %6d: %7.3f ms %6d: %7.3f ms  ratio %.3f", cases[k].name, cases[k].idle, few,
                    cases[k + 1].idle, many, many / few);
        if (k == 0) std::printf(" (goal 1.1: %s)", many / few <= 1.1 ? "met" : "NOT met");
        std::printf("\n");
    }
    return 0;
}
