// The frame's drawing: a current device and ordered draw passes. The world pass
// (sprites seen by the main camera) draws first; interface canvases draw above it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/world_field.h"
#include "platform/present/render_device.h"

namespace present {

namespace DrawOrder {
constexpr int World = 0;
constexpr int Canvas = 1000;  // + the canvas's sorting order
constexpr int Overlay = 100000;  // toasts, test ads
}  // namespace DrawOrder

// Drawing settings, the world's own.
struct GraphicsSettings {
    Color clearColor{0, 0, 0, 1};
};

class Graphics {
public:
    static RenderDevice* device();
    // Not owned. A device made current sets present::Screen to its output size.
    static void SetDevice(RenderDevice* device);
    // Counts device changes: a texture made under an older generation is gone (its
    // device dropped it), so holders of their own textures compare it before use.
    static uint64_t deviceGeneration();

    // Passes run in ascending order each drawn frame; returns an id for RemovePass.
    static int AddPass(int order, std::function<void(RenderDevice&)> pass);
    static void RemovePass(int id);

    // Draws one frame through every pass (called in the engine's draw phase).
    static void DrawFrame();
    // Headless runs draw only when asked: a screenshot request makes the next frame draw.
    static void SetDrawEveryFrame(bool on);
    static bool drawEveryFrame();

    // Saves the next drawn frame as PNG (end of frame).
    static void RequestScreenshot(std::string path);
    // The colour a frame starts from.
    static constexpr engine::WorldField<GraphicsSettings, Color, &GraphicsSettings::clearColor> clearColor{};

    // Adds the draw hook to the current engine (once per engine, after creating it) and
    // the world pass (once per process). The hook draws a frame when drawEveryFrame()
    // is on (the window backend) or a screenshot is pending (headless). Returns the
    // engine hook id.
    static int Install();
    static bool screenshotPending();
    // Screenshots are written on a thread of their own: waits until every one asked
    // for so far is in its file (and logged).
    static void FinishScreenshots();
    // Frames drawn since start (DrawFrame calls that reached a device).
    static int framesDrawn();
    // When the first of them was presented (the device's EndFrame returned), on the
    // steady clock; zero before.
    static std::chrono::steady_clock::time_point firstPresented();
};

}  // namespace present
