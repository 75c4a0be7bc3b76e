// The run's window (or headless offscreen surface), its drawing device, SDL events and
// frame pacing. The app opens one backend, installs the engine hooks and runs frames:
//
//   auto backend = present::Backend::Open({.headless = opts.headless});
//   engine::Engine engine;
//   present::Graphics::Install();
//   backend->Run(engine, frames);  // or: PollEvents(); engine.Step(WaitNextFrame());
//
// Windowed: a resizable window with an accelerated renderer (vsync) or the software
// one; the frame loop holds 60 fps by vsync or by sleeping, never by spinning; every
// frame draws. Headless: the software renderer over an offscreen surface, no video
// subsystem, no events, no sleeping, a fixed step; frames draw only when a screenshot
// is asked for (Graphics::SetDrawEveryFrame turns drawing on for every frame).
#pragma once

#include <memory>
#include <string>

#include "platform/engine/math.h"

struct SDL_Window;

namespace engine {
class Engine;
}

namespace present {

class RenderDevice;
class SdlRenderDevice;

struct BackendOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title = "Makeover";
    bool vsync = true;
    float fixedStep = 1.f / 60.f;  // headless frame time
    float targetFps = 60.f;        // windowed pacing
};

class Backend {
public:
    // Opens the window or the offscreen surface and makes its device current
    // (Graphics::SetDevice). Null, with one log line, when that fails.
    static std::unique_ptr<Backend> Open(const BackendOptions& options);
    // Starts SDL's video ahead of a windowed Open, which takes it over (false when it
    // cannot start: Open tries again and says why). SDL loads libraries of its own
    // there, which would wait for any library being loaded on another thread (the SVG
    // one, on a first start): it is started before those begin.
    static bool StartVideo();
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // The open backend, or null.
    static Backend* current();

    bool headless() const { return options_.headless; }
    RenderDevice& device();
    SdlRenderDevice& sdlDevice() { return *device_; }
    SDL_Window* window() const { return window_; }
    engine::Vector2 outputSize() const;

    // Hands every pending SDL event to the listeners of sdl_events.h, notes quit
    // requests (window closed, or destroyed by another program) and passes window size
// changes on to present::Screen.
    // Headless: nothing to poll.
    void PollEvents();
    bool quitRequested() const { return quit_; }
    // The window is minimised or hidden: nothing would be seen, so nothing is drawn.
    bool hidden() const;
    // Sleeps until an event arrives (at most `maxMilliseconds`); the frame clock starts
    // again afterwards, so the sleep is not game time.
    void SleepUntilEvent(int maxMilliseconds);
    // The desktop's stand-in for the phone's vibration: the window shakes a few pixels
    // for `seconds` (real time). Headless: nothing to shake.
    void Shake(float seconds = 0.25f);
    void RequestQuit() { quit_ = true; }
    // A new output size: the window is resized (windowed), the offscreen frame is
    // (headless); present::Screen follows at once. False when it cannot be done.
    bool Resize(int width, int height);

    // Ends the frame's time slice: windowed, sleeps until the next 1/targetFps tick
    // unless vsync already waited, and returns the real time since the last call;
    // headless, returns the fixed step at once.
    float WaitNextFrame();

    // Polls, steps and paces frames until a quit request or `maxFrames` frames (a
    // negative count: no limit). Returns the number of frames stepped.
    int Run(engine::Engine& engine, int maxFrames = -1);

private:
    explicit Backend(const BackendOptions& options);  // out of line: the device type is incomplete here

    BackendOptions options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    bool sdlStarted_ = false;
    bool quit_ = false;
    uint64_t lastTick_ = 0;
    double nextDeadline_ = 0;  // seconds on the performance counter
    double shakeUntil_ = 0;    // same clock; 0: not shaking
    int shakeX_ = 0, shakeY_ = 0, shakeStep_ = 0;  // the window's place before the shake
};

}  // namespace present
