// Shared pieces of the interface and pointer tests: a device that records what is
// drawn, and a fixture with an engine, a scene, the input hook and a 1920 x 1080
// output (so a canvas at the reference resolution has one pixel per unit).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/graphics.h"
#include "platform/present/input.h"
#include "platform/present/screen.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/canvas_scaler.h"
#include "platform/present/ui/event_system.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/toast.h"

namespace ui_test {

using namespace present;

// Lets tests inspect geometry instead of pixels: UiFixture makes this device current, and
// DrawGeometry appends a copy of what it is given to draws, together with the clip in force. The
// fixture's pointer helpers send events to Input and step the engine after them, so a press, a
// move and a release get a frame each. BeginFrame empties the list, so a test that calls a
// component's Draw directly has to clear it itself.
class RecordingDevice : public RenderDevice {
public:
    struct Draw {
        TextureId texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::optional<Rect> clip;
    };
    Vector2 size{1920, 1080};
    std::vector<Draw> draws;
    std::vector<TextureId> created;
    int destroyed = 0;
    std::optional<Rect> clip;

    TextureId CreateTexture(int w, int h, const uint8_t*) override {
        // Ids count up from 1 and are not reused, so a texture made after a destroy still differs
        // from the earlier ones.
        TextureId t{nextId_++, w, h};
        created.push_back(t);
        return t;
    }
    void DestroyTexture(TextureId) override { ++destroyed; }
    void BeginFrame(Color) override { draws.clear(); }
    void DrawGeometry(TextureId t, std::span<const Vertex> v, std::span<const int> i) override {
        // The spans only view the caller's memory, so vertices and indices are copied to stay
        // readable after the call.
        draws.push_back({t, {v.begin(), v.end()}, {i.begin(), i.end()}, clip});
    }
    void SetClip(std::optional<Rect> r) override { clip = r; }
    void EndFrame() override {}
    Vector2 outputSize() const override { return size; }
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

private:
    uint32_t nextId_ = 1;
};

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Register("ui.test", 960, [](engine::Scene&) {});
        engine.LoadSceneNow("ui.test");
        Graphics::SetDevice(&device);
        // A test that sets another screen size later changes Screen alone; device.size, which
        // MakeButton reads, stays as it was.
        Screen::Set(device.size);
        Input::Install();
        Toast::Reset();
    }
    void TearDown() override {
        // The device is a member of the fixture and dies with it, so the global pointer is cleared
        // first.
        Graphics::SetDevice(nullptr);
        Screen::Set(Screen::kDefault);
    }

    Canvas* MakeCanvas(const char* name = "Canvas", int order = 0, float match = 0.5f) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<RectTransform>();
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        auto* c = go->AddComponent<Canvas>();
        c->SetSortingOrder(order);
        return c;
    }
    // A button with an image, placed by its centre in screen pixels on a canvas at
    // one pixel per unit.
    Button* MakeButton(const char* name, engine::GameObject* parent, Vector2 centre, Vector2 size = {200, 100}) {
        Vector2 screen = device.size;
        // Turns pixels counted from the top left, y down, into an offset from the screen centre, y
        // up: centre {860, 440} becomes {-100, 100}.
        RectTransform* r = CreateRect(name, parent,
                                      {.anchoredPosition = {centre.x - screen.x / 2, screen.y / 2 - centre.y},
                                       .sizeDelta = size});
        r->gameObject().AddComponent<Image>();
        return r->gameObject().AddComponent<Button>();
    }
    void Step(int frames = 1) { engine.StepFrames(frames); }
    void Tap(Vector2 p) {
        Input::PointerDown(p);
        Step();
        Input::PointerUp(p);
        Step();
    }
    // Press at `from`, move in `moves` equal steps (one per frame) to `to`, release.
    void Drag(Vector2 from, Vector2 to, int moves, bool release = true) {
        Input::PointerDown(from);
        Step();
        // Starts at 1 because the press already happened at `from`: 300 px in 10 moves gives a
        // first move of 30 px.
        for (int i = 1; i <= moves; ++i) {
            Input::PointerMove(Vector2::Lerp(from, to, float(i) / float(moves)));
            Step();
        }
        // With release false the pointer stays down at `to`, and the caller has to send PointerUp.
        if (release) {
            Input::PointerUp(to);
            Step();
        }
    }

    RecordingDevice device;
    engine::Engine engine;
};

inline void ExpectNear(Vector2 got, Vector2 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

inline void ExpectRectNear(Rect got, Rect want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.width, want.width, eps);
    EXPECT_NEAR(got.height, want.height, eps);
}

}  // namespace ui_test
