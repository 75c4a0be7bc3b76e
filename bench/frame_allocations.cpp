// Heap allocations per drawn frame in steady state: the real menu scene (privacy
// accepted, nothing touched) and the girl's spa while the soap lathers the face (the
// finger circles over it, a new foam mark every frame), the first lather and one after
// the marks were cleared as the shower's end clears them (the cleared marks are reused;
// the first lather makes each mark new: 3 a frame), both headless on the offscreen
// software device at 1280 x 720 with every frame drawn and presented. Each scene
// settles first, then the program counts the calls of the global operator new (all
// its forms, replaced here) over the frames. Goal: 0 per frame.
//
//   build/bench/bench_frame_allocations [frames] [menu|spa]
//
// To see where the allocations come from, break on CountedAllocation in a debugger.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "core/char_selection_obj.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"
#include "platform/present/input.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/ui/event_system.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/store/pref_store.h"
#include "platform/store/prefs.h"
#include "scenes/scene_registry.h"
#include "spa/female_spa_obj.h"
#include "spa/mark_layer.h"
#include "spa/mask_over_base.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

// A place for a breakpoint: every counted allocation passes here.
extern "C" [[gnu::noinline]] void CountedAllocation() { asm volatile(""); }

namespace {

void* Allocate(std::size_t size, std::size_t align = 0) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
        CountedAllocation();
    }
    if (size == 0) size = 1;
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                                : std::malloc(size);
    return p;
}
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = Allocate(n, std::size_t(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = Allocate(n, std::size_t(a))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(n, std::size_t(a));
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

namespace {

using engine::GameObject;
using engine::Vector2;
using present::Input;

constexpr float kStep = 1.f / 60.f;
constexpr Vector2 kFace{640, 330};  // the face's centre in pixels at 1280 x 720

// One headless world drawing every frame on its own offscreen device.
struct World {
    std::unique_ptr<present::SdlRenderDevice> device = present::SdlRenderDevice::Offscreen(1280, 720);
    store::PrefStore prefs;  // memory only
    std::unique_ptr<engine::Engine> engine;

    explicit World(const char* scene) {
        present::Graphics::SetDevice(device.get());
        store::Prefs::Use(&prefs);
        engine = std::make_unique<engine::Engine>();
        scenes::RegisterGameScenes();
        store::Prefs::SetInt("Privacy_Lock", 1);
        Input::Install();
        present::EventSystem::Reset();
        present::Graphics::Install();
        present::Graphics::SetDrawEveryFrame(true);
        engine->LoadSceneNow(scene);
        engine->StepFrames(3, kStep);
    }
    ~World() {
        engine.reset();
        present::Graphics::SetDevice(nullptr);
        store::Prefs::Use(nullptr);
    }
    Vector2 ScreenCentreOf(const char* name) const {
        return GameObject::Find(name)->GetComponent<present::RectTransform>()->screenRect().center();
    }
    void Tap(Vector2 at) {
        Input::PointerDown(at);
        engine->Step(kStep);
        Input::PointerUp(at);
        engine->Step(kStep);
    }
};

// Allocations per frame over `frames` calls of `frame`.
template <typename Frame>
double Count(int frames, Frame&& frame) {
    const int drawn0 = present::Graphics::framesDrawn();
    allocations = 0;
    counting = true;
    for (int i = 0; i < frames; ++i) frame();
    counting = false;
    const int drawn = present::Graphics::framesDrawn() - drawn0;
    if (drawn != frames) std::printf("  (only %d of %d frames were drawn)\n", drawn, frames);
    std::printf("  (%ld allocations in all)\n", allocations.load());
    return double(allocations.load()) / frames;
}

double IdleMenu(int frames) {
    World w("0.Mainmenu");
    w.engine->StepFrames(240, kStep);  // the menu's entrance is over
    return Count(frames, [&] { w.engine->Step(kStep); });
}

// `cleared`: the 120 marks of the lather so far are cleared first, as the shower's end
// does it, and the frames counted lather on while fewer marks than that were made.
double SpaLathering(int frames, bool cleared) {
    game::CharSelectionObj::record = {};
    World w("3.FemaleSPA");
    // Open the soap, take it to the face, lather a while.
    w.Tap(w.ScreenCentreOf("Btn0"));
    w.engine->StepFrames(30, kStep);
    game::SpaObj* spa = game::FemaleSPAObj::instance.Get();
    const Vector2 soap = present::Camera::main()->WorldToScreenPoint(spa->SoapObj->transform().position().xy());
    Input::PointerDown(soap);
    w.engine->Step(kStep);
    for (int i = 1; i <= 20; ++i) {
        Input::PointerMove(soap + (kFace - soap) * (float(i) / 20));
        w.engine->Step(kStep);
    }
    double angle = 0;
    auto lather = [&] {
        angle += 0.15;
        Input::PointerMove(kFace + Vector2{float(std::cos(angle)) * 90, float(std::sin(angle)) * 70});
        w.engine->Step(kStep);
    };
    const int before = cleared ? std::max(frames, 120) : 120;
    for (int i = 0; i < before; ++i) lather();
    if (cleared) {
        spa->FaceCol->GetComponent<game::MaskOverBase>()->RecycleMarks();
        spa->Marks()->Clear();
        w.engine->Step(kStep);
    }
    return Count(frames, lather);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const std::string only = argc > 2 ? argv[2] : "";
    std::printf("heap allocations per drawn frame over %d frames at 1280 x 720 (goal 0)\n", frames);
    if (only.empty() || only == "menu") std::printf("  %-28s %8.2f\n", "idle menu", IdleMenu(frames));
    if (only.empty() || only == "spa") {
        std::printf("  %-28s %8.2f\n", "spa, first lather", SpaLathering(frames, false));
        std::printf("  %-28s %8.2f\n", "spa, lather after a clearing", SpaLathering(frames, true));
    }
    return 0;
}
