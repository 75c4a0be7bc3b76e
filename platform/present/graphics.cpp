// The frame's drawing: ordered passes over the current device, the engine's draw hook
// and screenshots taken at the end of a drawn frame.
#include "platform/present/graphics.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/present/screen.h"
#include "platform/present/screenshot.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"

namespace present {


namespace {
struct Pass {
    int id;
    int order;
    std::function<void(RenderDevice&)> fn;
    bool removed = false;
};

// The window's side, owned by the backend for the whole run: its device and what is
// asked of the next drawn frame.
struct Output {
    RenderDevice* device = nullptr;
    bool everyFrame = false;
    int framesDrawn = 0;
    std::chrono::steady_clock::time_point firstPresented{};
    uint64_t deviceGeneration = 1;
    std::vector<std::string> screenshots;
};

Output& output() {
    static Output o;
    return o;
}

// Each world's draw passes (Engine::Local).
struct Passes {
    std::vector<Pass> passes;
    std::vector<Pass> added;  // passes added while drawing join after the frame
    bool drawing = false;
    bool worldPass = false;
    int nextId = 1;
};

Passes& passes() { return engine::CurrentLocal<Passes>(); }

void SettlePasses(Passes& s) {
    std::erase_if(s.passes, [](const Pass& p) { return p.removed; });
    for (Pass& p : s.added) s.passes.push_back(std::move(p));
    s.added.clear();
    // Ascending order; equal orders in the order they were added.
    std::stable_sort(s.passes.begin(), s.passes.end(), [](const Pass& a, const Pass& b) { return a.order < b.order; });
}
}  // namespace

RenderDevice* Graphics::device() { return output().device; }

void Graphics::SetDevice(RenderDevice* device) {
    Output& s = output();
    if (s.device == device) return;
    FinishPngWrites();  // every frame asked for is in its file before the device goes
    // Textures belong to the device that made them.
    TextureCache::Clear();
    s.device = device;
    ++s.deviceGeneration;
    // The device that presents the frames sets the screen's size; without one it is
    // the default again, as outputSize() says (a test's small device leaves nothing).
    Screen::Set(device ? device->outputSize() : Screen::kDefault);
    if (device) device->SetRefillHandler(TextureCache::Refill);
    if (device) device->SetPixelSource(TextureCache::PixelsOf);
}

uint64_t Graphics::deviceGeneration() { return output().deviceGeneration; }

int Graphics::AddPass(int order, std::function<void(RenderDevice&)> pass) {
    Passes& s = passes();
    int id = s.nextId++;
    Pass p{id, order, std::move(pass)};
    if (s.drawing) {
        s.added.push_back(std::move(p));
    } else {
        s.passes.push_back(std::move(p));
        SettlePasses(s);
    }
    return id;
}

void Graphics::RemovePass(int id) {
    Passes& s = passes();
    for (Pass& p : s.passes)
        if (p.id == id) p.removed = true;
    std::erase_if(s.added, [id](const Pass& p) { return p.id == id; });
    if (!s.drawing) SettlePasses(s);
}

void Graphics::DrawFrame() {
    Output& out = output();
    Passes& s = passes();
    if (!out.device || s.drawing) return;
    RenderDevice& d = *out.device;
    const bool shots = !out.screenshots.empty();
    if (shots) d.RetainFrame(true);
    s.drawing = true;
    d.BeginFrame(clearColor.get());
    for (size_t i = 0; i < s.passes.size(); ++i)
        if (!s.passes[i].removed) s.passes[i].fn(d);
    d.SetClip(std::nullopt);
    d.EndFrame();
    if (out.framesDrawn == 0) out.firstPresented = std::chrono::steady_clock::now();
    TextureCache::FramePresented();
    s.drawing = false;
    ++out.framesDrawn;
    if (!s.added.empty() || std::any_of(s.passes.begin(), s.passes.end(), [](const Pass& p) { return p.removed; }))
        SettlePasses(s);
    if (!shots) return;
    d.RetainFrame(false);
    auto rgba = TakeFrameBuffer();
    int w = 0, h = 0;
    std::vector<std::string> paths;
    paths.swap(out.screenshots);
    bool argbWords = false;
    // The frame's own buffer goes to the writer (a copy while the device retains it).
    if (!d.TakeFrame(*rgba, w, h, argbWords)) {
        engine::Log::Error("Graphics: cannot read the frame back for {} screenshot(s)", paths.size());
        return;
    }
    // Compressed and written while the game goes on (FinishScreenshots waits).
    for (std::string& path : paths) SavePngLater(std::move(path), rgba, w, h, argbWords);
}

void Graphics::FinishScreenshots() { FinishPngWrites(); }

void Graphics::SetDrawEveryFrame(bool on) { output().everyFrame = on; }
bool Graphics::drawEveryFrame() { return output().everyFrame; }

void Graphics::RequestScreenshot(std::string path) { output().screenshots.push_back(std::move(path)); }
bool Graphics::screenshotPending() { return !output().screenshots.empty(); }
int Graphics::framesDrawn() { return output().framesDrawn; }
std::chrono::steady_clock::time_point Graphics::firstPresented() { return output().firstPresented; }

int Graphics::Install() {
    Passes& s = passes();
    if (!s.worldPass) {  // once per world
        s.worldPass = true;
        AddPass(DrawOrder::World, DrawWorld);
    }
    // Art the new scene did not ask for goes once it has run a frame.
    engine::Resources::SetSceneBuildHook([](bool replacesAll) {
        if (replacesAll) TextureCache::BeginSceneLoad();
    });
    return engine::Engine::Current().AddHook(engine::Phase::Draw, [] {
        if (TextureCache::releasePending()) TextureCache::ReleaseUnused();
        ReportPngWrites();
        const Output& out = output();
        if (out.everyFrame || !out.screenshots.empty()) DrawFrame();
    });
}

}  // namespace present
