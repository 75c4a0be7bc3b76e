// Window or offscreen surface, SDL event polling and frame pacing.
#include "platform/present/backend.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/present/graphics.h"
#include "platform/present/screen.h"
#include "platform/present/sdl/sdl_events.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/sdl/x11_guard.h"

namespace present {

namespace {
// Not owned: the backend opened last, whose pointer the destructor clears.
Backend* open = nullptr;
bool videoStarted = false;  // by StartVideo, not yet taken over by Open

double Seconds(uint64_t counter) { return double(counter) / double(SDL_GetPerformanceFrequency()); }
}  // namespace

Backend::Backend(const BackendOptions& options) : options_(options) {}

// Repeated calls start SDL only once, until Open takes the start over and clears the flag.
bool Backend::StartVideo() {
    if (videoStarted) return true;
    videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    return videoStarted;
}

std::unique_ptr<Backend> Backend::Open(const BackendOptions& options) {
    // Held by the unique_ptr from the outset, so each early return runs the destructor, which
    // copes with a backend that is only partly built.
    std::unique_ptr<Backend> b(new Backend(options));
    if (options.headless) {
        // The software renderer over a surface needs no video subsystem.
        b->device_ = SdlRenderDevice::Offscreen(options.width, options.height);
        if (!b->device_) return nullptr;
    } else {
        // SDL counts subsystem starts. Taking over an earlier StartVideo instead of starting again
        // keeps one start matched to the one quit in the destructor.
        if (!std::exchange(videoStarted, false) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            engine::Log::Error("Backend: cannot start SDL video: {}", SDL_GetError());
            return nullptr;
        }
        b->sdlStarted_ = true;
        // SDL reads this hint when a texture is created, so it is set before the render device
        // exists.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        // The click that brings the window back to the front is a tap too: a child
        // clicks once, not twice.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
        if (!b->window_) {
            engine::Log::Error("Backend: cannot open a window: {}", SDL_GetError());
            return nullptr;  // the destructor stops SDL again
        }
        b->device_ = SdlRenderDevice::ForWindow(b->window_, options.vsync);
        if (!b->device_) return nullptr;
        sdl::SetWindow(b->window_, b->device_->renderer());
        sdl::GuardX11Errors(b->window_);
    }
    Graphics::SetDevice(b->device_.get());
    Screen::Set(b->device_->outputSize());
    Graphics::SetDrawEveryFrame(!options.headless);
    // The clock starts after the slow window and device setup, so that time does not count towards
    // the first measured frame.
    b->lastTick_ = SDL_GetPerformanceCounter();
    b->nextDeadline_ = Seconds(b->lastTick_);
    open = b.get();
    return b;
}

Backend::~Backend() {
    if (open == this) open = nullptr;
    // The shared pointers are cleared before the objects behind them go, and only if they still
    // point at this backend's device.
    if (device_ && Graphics::device() == device_.get()) Graphics::SetDevice(nullptr);
    if (window_) sdl::SetWindow(nullptr, nullptr);
    // The device goes before the window because its renderer draws into that window.
    device_.reset();
    if (window_) {
        SDL_DestroyWindow(window_);
        sdl::DrainX11Errors();
    }
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Backend* Backend::current() { return open; }

RenderDevice& Backend::device() { return *device_; }

engine::Vector2 Backend::outputSize() const { return device_->outputSize(); }

void Backend::PollEvents() {
    if (!sdlStarted_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        // The new size is stored before the event is dispatched, so handlers that read Screen see
        // the current one.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Screen::Set(device_->outputSize());
        sdl::Dispatch(e);
    }
    if (sdl::windowLost()) quit_ = true;
    // A shakeUntil_ of 0 means no shake is running. Each poll moves the window one step through
    // the offsets, measured from the saved resting place and not from the last position, so the
    // window does not drift and ends where it began.
    if (shakeUntil_ > 0 && window_) {
        if (Seconds(SDL_GetPerformanceCounter()) >= shakeUntil_) {
            SDL_SetWindowPosition(window_, shakeX_, shakeY_);
            shakeUntil_ = 0;
        } else {
            static constexpr int kOffsets[][2] = {{6, 0}, {-6, 2}, {4, -3}, {-4, 3}};
            const auto& o = kOffsets[shakeStep_++ % 4];
            SDL_SetWindowPosition(window_, shakeX_ + o[0], shakeY_ + o[1]);
        }
    }
}

bool Backend::hidden() const {
    if (!window_) return false;
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Backend::SleepUntilEvent(int maxMilliseconds) {
    if (!sdlStarted_) return;
    // Without an event pointer SDL only waits. Both clocks are then restarted, so a ten second
    // sleep does not reach the game as a ten second step.
    SDL_WaitEventTimeout(nullptr, maxMilliseconds);  // leaves the event for PollEvents
    // The time asleep is no frame time.
    lastTick_ = SDL_GetPerformanceCounter();
    nextDeadline_ = Seconds(lastTick_);
}

// Sizes of zero or less are refused before anything changes. Screen takes its size from the device
// rather than from the arguments, as a high-DPI window can have more pixels than its nominal size.
bool Backend::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (options_.headless) {
        if (!device_->ResizeOffscreen(width, height)) return false;
    } else {
        SDL_SetWindowSize(window_, width, height);
    }
    Screen::Set(device_->outputSize());
    return true;
}

void Backend::Shake(float seconds) {
    if (!window_ || options_.fullscreen) return;
    // The resting place is saved only when no shake is running; during one it would record a
    // shifted position and leave the window there. A second call just sets a new end time.
    if (shakeUntil_ == 0) SDL_GetWindowPosition(window_, &shakeX_, &shakeY_);
    shakeUntil_ = Seconds(SDL_GetPerformanceCounter()) + double(seconds);
}

float Backend::WaitNextFrame() {
    if (options_.headless) return options_.fixedStep;
    const double period = 1.0 / double(options_.targetFps > 0 ? options_.targetFps : 60.f);
    // The deadline moves by a full period from the last deadline, not from now, so the fraction of
    // a millisecond cut from a sleep is made up later. At 60 fps, 10 ms of work leaves about 6.67
    // ms, of which 6 are slept.
    nextDeadline_ += period;
    double now = Seconds(SDL_GetPerformanceCounter());
    // Fell far behind (a stall, a dragged window): start the schedule again from now.
    if (now > nextDeadline_ + period) nextDeadline_ = now;
    // Sleep whole milliseconds; vsync has usually waited already and this is a no-op.
    if (double wait = nextDeadline_ - now; wait > 0.001) SDL_Delay(Uint32(wait * 1000.0));
    // Read again after the sleep, so the returned step covers both the work and the wait.
    const uint64_t tick = SDL_GetPerformanceCounter();
    const float dt = float(Seconds(tick - lastTick_));
    lastTick_ = tick;
    return dt;
}

int Backend::Run(engine::Engine& engine, int maxFrames) {
    int frames = 0;
    // No frame has been measured yet, so a windowed run assumes 1/60 s for its first step.
    float dt = options_.headless ? options_.fixedStep : 1.f / 60.f;
    // A negative maxFrames means no limit, and 0 runs no frame at all.
    while (!quit_ && (maxFrames < 0 || frames < maxFrames)) {
        PollEvents();
        // A quit seen while polling ends the run before another step, so that frame is neither run
        // nor counted.
        if (quit_) break;
        engine.Step(dt);
        ++frames;
        dt = WaitNextFrame();
    }
    return frames;
}

}  // namespace present
