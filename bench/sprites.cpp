// 2,000 world sprites drawn through the engine (world pass -> SdlRenderDevice over the
// offscreen software renderer at 1280 x 720) against raw SDL_RenderCopy(Ex) of the
// same list (same textures, same destination rectangles, same order) in the same
// renderer, with the sprites at their 96 px and shrunk to 8 px (where filling pixels
// no longer hides the cost of each sprite). Prints the medians and the ratio at each
// size; the goal is 1.25 or less at both. The ratio comes from blocks of frames taken
// in turns (ten engine frames, ten raw ones, ...) timed in this thread's CPU time, so
// a loaded machine slows both sides alike; Google Benchmark's tables follow.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"

namespace {

namespace fs = std::filesystem;
using namespace present;

constexpr int kSprites = 2000;
constexpr int kWidth = 1280, kHeight = 720;

const char* const kStar =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">)"
    R"(<polygon points="48,6 60,36 92,38 67,58 76,90 48,72 20,90 29,58 4,38 36,36" fill="#FFC93C")"
    R"( stroke="#D99A00" stroke-width="4" stroke-linejoin="round"/></svg>)";
const char* const kButton =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="64" viewBox="0 0 128 64">)"
    R"(<rect x="4" y="4" width="120" height="56" rx="16" fill="#FF5C8A" stroke="#3A2A4D" stroke-width="3"/>)"
    R"(<rect x="14" y="10" width="100" height="14" rx="7" fill="#FFFFFF" fill-opacity="0.35"/></svg>)";
const char* const kHeart =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">)"
    R"(<path d="M40 70 C10 50 4 30 16 18 C26 8 38 12 40 22 C42 12 54 8 64 18 C76 30 70 50 40 70 Z")"
    R"( fill="#FF5C8A" stroke="#3A2A4D" stroke-width="3"/></svg>)";

// One drawn sprite as the raw loop sees it.
struct RawSprite {
    SDL_Texture* texture;
    SDL_FRect dst;
    double angle;  // SDL's degrees run clockwise on screen
};

struct World {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<SdlRenderDevice> device;
    std::vector<RawSprite> raw;
    std::vector<SpriteRenderer*> renderers;
    Camera* camera = nullptr;
    float pixels = 0;  // the size the sprites are laid out at
    fs::path assets;
};

World* gWorld = nullptr;

void WriteAssets(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "star.svg") << kStar;
    std::ofstream(dir / "button.svg") << kButton;
    std::ofstream(dir / "heart.svg") << kHeart;
}

void BuildWorld(World& w) {
    w.assets = fs::temp_directory_path() / "makeover_bench_sprites";
    WriteAssets(w.assets);
    setenv("MAKEOVER_ASSETS", w.assets.c_str(), 1);
    w.engine = std::make_unique<engine::Engine>();
    engine::SceneManager::Register("bench.sprites", 1390, [](engine::Scene&) {});
    w.engine->LoadSceneNow("bench.sprites");
    w.device = SdlRenderDevice::Offscreen(kWidth, kHeight);
    Graphics::SetDevice(w.device.get());
    Graphics::Install();

    auto* camera = engine::GameObject::Create("Camera")->AddComponent<Camera>();
    // Whole frames: the raw loop copies each texture over the sprite's full rectangle.
    const Sprite sprites[] = {
        TextureCache::Load("star.svg", {}, 1, Trim::No),
        TextureCache::Load("button.svg", {}, 1, Trim::No),
        TextureCache::Load("button.svg", {{"#FF5C8A", "#7C5CFF"}}, 1, Trim::No),
        TextureCache::Load("heart.svg", {}, 1, Trim::No),
    };
    engine::Random::InitState(2024);
    const float halfH = camera->orthographicSize, halfW = halfH * float(kWidth) / float(kHeight);
    std::vector<SpriteRenderer*> renderers;
    for (int i = 0; i < kSprites; ++i) {
        auto* go = engine::GameObject::Create("Sprite");
        go->transform().SetPosition({engine::Random::Range(-halfW, halfW), engine::Random::Range(-halfH, halfH)});
        if (engine::Random::Range(0, 4) == 0) go->transform().SetLocalRotation(engine::Random::Range(-45.f, 45.f));
        renderers.push_back(go->AddComponent<SpriteRenderer>(
            SpriteDef{.sprite = sprites[engine::Random::Range(0, 4)], .order = engine::Random::Range(0, 20)}));
    }
    w.camera = camera;
    w.renderers = std::move(renderers);
}

// Scales every sprite to `pixels` (96: as drawn) and lays out the raw list in the
// engine's drawing order, with the same rectangles.
void LayOut(World& w, float pixels) {
    if (w.pixels == pixels) return;
    w.pixels = pixels;
    const float k = pixels / 96;
    for (SpriteRenderer* s : w.renderers) s->transform().SetLocalScale({k, k, 1});
    w.raw.clear();
    const float ppu = w.camera->pixelsPerWorldUnit();
    for (Renderer* r : Renderer::sorted()) {
        auto* s = static_cast<SpriteRenderer*>(r);
        const Vector2 size = s->worldSize() * k * ppu;
        const Vector2 centre = w.camera->WorldToScreenPoint(s->transform().position().xy());
        // Edges on whole pixels, as the device hands rectangles to the software renderer.
        const float x0 = std::nearbyint(centre.x - size.x / 2), y0 = std::nearbyint(centre.y - size.y / 2);
        w.raw.push_back({w.device->native(s->sprite.texture),
                         {x0, y0, std::nearbyint(centre.x + size.x / 2) - x0, std::nearbyint(centre.y + size.y / 2) - y0},
                         -double(s->transform().rotation())});
    }
}

void DrawRaw(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 0xFF, 0xE4, 0xEF, 0xFF);  // the camera's background
    SDL_RenderClear(r);
    for (const RawSprite& s : gWorld->raw) {
        if (s.angle == 0) SDL_RenderCopyF(r, s.texture, nullptr, &s.dst);
        else SDL_RenderCopyExF(r, s.texture, nullptr, &s.dst, s.angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderPresent(r);
}

// Share of pixels that differ between the engine's frame and the raw one: both
// loops must draw the same picture for the ratio to mean anything.
double DifferingPixels() {
    std::vector<uint8_t> engineFrame, rawFrame;
    int w = 0, h = 0;
    Graphics::DrawFrame();
    gWorld->device->ReadPixels(engineFrame, w, h);
    DrawRaw(gWorld->device->renderer());
    gWorld->device->ReadPixels(rawFrame, w, h);
    size_t differ = 0;
    for (size_t i = 0; i + 3 < engineFrame.size(); i += 4)
        for (size_t k = 0; k < 3; ++k)
            if (std::abs(int(engineFrame[i + k]) - int(rawFrame[i + k])) > 2) {
                ++differ;
                break;
            }
    return engineFrame.empty() ? 1.0 : double(differ) / double(engineFrame.size() / 4);
}

void BM_EngineWorldPass(benchmark::State& state) {
    LayOut(*gWorld, float(state.range(0)));
    for (auto _ : state) {
        Graphics::DrawFrame();
        benchmark::ClobberMemory();
    }
    state.counters["geometry_calls"] = gWorld->device->geometryCalls();
}

void BM_RawRenderCopy(benchmark::State& state) {
    LayOut(*gWorld, float(state.range(0)));
    SDL_Renderer* r = gWorld->device->renderer();
    for (auto _ : state) {
        DrawRaw(r);
        benchmark::ClobberMemory();
    }
}

// Interleaved by size: the engine and the raw loop at 96 px, then both at 8 px.
BENCHMARK(BM_EngineWorldPass)->Arg(96)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawRenderCopy)->Arg(96)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineWorldPass)->Arg(8)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawRenderCopy)->Arg(8)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Medians of the engine's frame and the raw one, from blocks of frames taken in turns.
std::pair<double, double> InTurns(float pixels, int blocks) {
    constexpr int kFrames = 10;
    LayOut(*gWorld, pixels);
    SDL_Renderer* r = gWorld->device->renderer();
    std::vector<double> engineMs, rawMs;
    for (int i = 0; i <= blocks; ++i) {
        double t = ThreadCpuMs();
        for (int f = 0; f < kFrames; ++f) Graphics::DrawFrame();
        const double e = (ThreadCpuMs() - t) / kFrames;
        t = ThreadCpuMs();
        for (int f = 0; f < kFrames; ++f) DrawRaw(r);
        const double w = (ThreadCpuMs() - t) / kFrames;
        if (i > 0) engineMs.push_back(e), rawMs.push_back(w);  // the first block warms up
    }
    return {Median(engineMs), Median(rawMs)};
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    World world;
    BuildWorld(world);
    gWorld = &world;
    for (float px : {96.f, 8.f}) {
        LayOut(world, px);
        std::printf("%g px: pixels differing between the engine's frame and the raw one: %.3f%%\n", px,
                    100 * DifferingPixels());
    }
    for (float px : {96.f, 8.f}) {
        const auto [engineMs, rawMs] = InTurns(px, px > 16 ? 10 : 100);
        const double ratio = rawMs > 0 ? engineMs / rawMs : 0;
        std::printf("%g px: median engine %.3f ms, raw SDL_RenderCopy %.3f ms (CPU, blocks in turns), ratio %.2f "
                    "(goal 1.25: %s)\n",
                    px, engineMs, rawMs, ratio, ratio > 0 && ratio <= 1.25 ? "met" : "NOT met");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Graphics::SetDevice(nullptr);
    world.device.reset();
    world.engine.reset();
    fs::remove_all(world.assets);
    return 0;
}
