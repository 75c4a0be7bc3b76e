// Heap allocations per drawn frame in steady state: the real menu scene (privacy
// accepted, nothing touched), the same with one object destroyed each frame, and a visit of the girl's spa played stage by stage:
// the first lather of the visit (the finger circles over the face with the soap, a
// new foam mark every frame), the idle frames between tools, the shower washing the
// foam off (every mark shrinks and the marks' layer bakes again each frame), the
// towel, the mask brush lathering with the marks the shower cleared, the rinse, the
// fruit slices and the steamer; the boy's first lather and shower.
// A last case holds the soap for 20 s, far past the marks the pool has ready.
// Headless on the offscreen software device at 1280 x 720 with every frame drawn and
// presented. Each scene settles first, then the program counts the calls of the
// global operator new (all its forms, replaced here) over the frames. Goal: 0 per frame.
//
//   build/bench/bench_frame_allocations [frames] [menu|destroy|spa|boy|long]
//
// To see where the allocations come from, break on CountedAllocation in a debugger.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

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
#include "spa/male_spa_obj.h"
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

// The idle menu where every frame destroys one object with a child (made before the
// count), as a frame does that ends a tool or an effect.
double MenuDestroying(int frames) {
    World w("0.Mainmenu");
    w.engine->StepFrames(240, kStep);
    std::vector<GameObject*> doomed;
    for (int i = 0; i < frames + 2; ++i) {
        doomed.push_back(GameObject::Create("Doomed"));
        GameObject::Create("Child", &doomed.back()->transform());
    }
    // Two frames destroy before the count (the destroy queue's two buffers take turns).
    int next = 0;
    for (int i = 0; i < 2; ++i) {
        GameObject::Destroy(doomed[size_t(next++)]);
        w.engine->Step(kStep);
    }
    return Count(frames, [&] {
        GameObject::Destroy(doomed[size_t(next++)]);
        w.engine->Step(kStep);
    });
}

// A visit of the girl's (or the boy's) spa, stage by stage as a player goes: a tool's
// button, the tool taken to the face, circles over it, let go.
struct SpaVisit {
    World w;
    game::SpaObj* spa;
    double angle = 0;

    explicit SpaVisit(bool male = false)
        : w(Chosen(male) ? "3.MaleSPA" : "3.FemaleSPA"),
          spa(male ? static_cast<game::SpaObj*>(game::MaleSPAObj::instance.Get())
                   : static_cast<game::SpaObj*>(game::FemaleSPAObj::instance.Get())) {
        w.engine->StepFrames(60, kStep);
    }
    static bool Chosen(bool male) {
        game::CharSelectionObj::record = {};
        game::CharSelectionObj::record.Male_Bool = male;
        game::CharSelectionObj::record.Female_Bool = !male;
        return male;
    }
    void Grab(int button, const engine::Ref<GameObject>& tool) {
        w.Tap(w.ScreenCentreOf(("Btn" + std::to_string(button)).c_str()));
        w.engine->StepFrames(30, kStep);
        const Vector2 at = present::Camera::main()->WorldToScreenPoint(tool->transform().position().xy());
        Input::PointerDown(at);
        w.engine->Step(kStep);
        for (int i = 1; i <= 20; ++i) {
            Input::PointerMove(at + (kFace - at) * (float(i) / 20));
            w.engine->Step(kStep);
        }
    }
    // One frame of circling over the face.
    void Circle() {
        angle += 0.15;
        Input::PointerMove(kFace + Vector2{float(std::cos(angle)) * 90, float(std::sin(angle)) * 70});
        w.engine->Step(kStep);
    }
    void LetGo() {
        Input::PointerUp(Input::pointerPosition());
        w.engine->StepFrames(40, kStep);
    }
    int marks() const { return spa->MaskPlace->transform().childCount(); }
};

void Print(const char* what, double perFrame) { std::printf("  %-44s %8.3f\n", what, perFrame); }

// The marks a hold makes come from the painter's pool while it lasts (made at the
// scene's build; a clearing hands marks back); past it, they are made new.
int Spare() { return game::MaskOverBase::kSpareMarks; }

void Spa(int frames) {
    SpaVisit v;
    const auto circle = [&] { v.Circle(); };
    // The soap: 120 frames of lather, then the frames counted, then let go (the bar is full).
    v.Grab(0, v.spa->SoapObj);
    const int lather = std::min(frames, Spare() - 120);
    for (int i = 0; i < 120; ++i) v.Circle();
    Print("spa, first lather", Count(lather, circle));
    v.LetGo();
    Print("spa, idle between tools", Count(frames, [&] { v.w.engine->Step(kStep); }));
    // The shower washes for about 4.8 s of circling and clears the marks at its end;
    // the towel dries the drops in 2.5 s: the frames before those ends are counted.
    const int marks = v.marks();
    v.Grab(1, v.spa->ShowerObj);
    Print("spa, shower over the foam", Count(std::min(frames, 240), circle));
    for (int i = 0; i < 120 && v.spa->ShowerObj->activeSelf(); ++i) v.Circle();
    std::printf("  (the shower cleared %d marks: %d wait in the pool)\n", marks,
                v.spa->FaceCol->GetComponent<game::MaskOverBase>()->pool().size());
    v.LetGo();
    v.Grab(2, v.spa->TowelObj);
    Print("spa, towel", Count(std::min(frames, 120), circle));
    for (int i = 0; i < 120 && v.spa->TowelObj->activeSelf(); ++i) v.Circle();
    v.LetGo();
    // The mask brush lathers with the marks the shower handed back.
    v.Grab(3, v.spa->MaskBrush);
    Print("spa, mask brush after the shower's clearing", Count(frames, circle));
    v.LetGo();
    v.w.engine->StepFrames(40, kStep);
    v.Grab(4, v.spa->Shower2Obj);
    Print("spa, rinse", Count(std::min(frames, 240), circle));
    for (int i = 0; i < 120 && v.spa->Shower2Obj->activeSelf(); ++i) v.Circle();
    v.LetGo();
    // The fruit slices on the eyes (a four-second wait), then the steamer.
    const auto step = [&] { v.w.engine->Step(kStep); };
    v.w.Tap(v.w.ScreenCentreOf("Fruits"));
    Print("spa, fruit slices on the eyes", Count(std::min(frames, 200), step));
    v.w.engine->StepFrames(120, kStep);
    v.w.Tap(v.w.ScreenCentreOf("Steamer"));
    Print("spa, steamer", Count(std::min(frames, 150), step));
    v.w.engine->StepFrames(300, kStep);
    std::printf("  (every stage of the spa %s)\n", v.spa->allDone() ? "finished" : "NOT finished: the visit went wrong");
}

// The boy's spa: his first lather and the shower after it.
void BoySpa(int frames) {
    SpaVisit v(true);
    const auto circle = [&] { v.Circle(); };
    v.Grab(0, v.spa->SoapObj);
    for (int i = 0; i < 120; ++i) v.Circle();
    Print("boy's spa, first lather", Count(std::min(frames, Spare() - 120), circle));
    std::printf("  (%d marks on his face)\n", v.marks());
    v.LetGo();
    v.Grab(1, v.spa->ShowerObj);
    Print("boy's spa, shower over the foam", Count(std::min(frames, 240), circle));
}

// One hold of 20 s (after the first 120 frames of it), far past the marks the pool has
// ready: those past it are made in the pool's storage, whose blocks (and the lists
// that hold the marks) grow by doubling, a few times in the whole hold.
void LongHold() {
    constexpr int kFrames = 1200;
    SpaVisit v;
    v.Grab(0, v.spa->SoapObj);
    for (int i = 0; i < 120; ++i) v.Circle();
    char what[64];
    std::snprintf(what, sizeof what, "spa, one 20 s hold (%d marks ready)", Spare());
    // Each frame timed too: growing the marks' storage must not stall one.
    std::vector<double> ms;
    ms.reserve(kFrames);
    Print(what, Count(kFrames, [&] {
              const auto t0 = std::chrono::steady_clock::now();
              v.Circle();
              ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
          }));
    std::printf("  (%d marks on the face)\n", v.marks());
    const double worst = *std::max_element(ms.begin(), ms.end());
    std::nth_element(ms.begin(), ms.begin() + kFrames / 2, ms.end());
    std::printf("  (frames: median %.2f ms, worst %.2f ms)\n", ms[kFrames / 2], worst);
}
}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const std::string only = argc > 2 ? argv[2] : "";
    std::printf("heap allocations per drawn frame over %d frames at 1280 x 720 (goal 0)\n", frames);
    if (only.empty() || only == "menu") Print("idle menu", IdleMenu(frames));
    if (only.empty() || only == "destroy") Print("menu, one object destroyed each frame", MenuDestroying(frames));
    if (only.empty() || only == "spa") Spa(frames);
    if (only.empty() || only == "boy") BoySpa(frames);
    if (only.empty() || only == "long") LongHold();
    return 0;
}
