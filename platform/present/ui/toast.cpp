// Toast: message timing, the overlay pass and the pill drawing.
#include "platform/engine/engine.h"
#include "platform/present/ui/toast.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/present/graphics.h"
#include "platform/present/screen.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/canvas_scaler.h"
#include "platform/present/ui/text_disk_cache.h"
#include "platform/present/ui/text_raster.h"
#include "platform/present/ui/ui_mesh.h"

namespace present {

namespace {

// Reference-pixel layout at 1920 x 1080 (ART: body text 32-36 px).
constexpr float kFontSize = 36;
constexpr float kPadX = 44, kPadY = 22, kBottomGap = 110, kMaxWidth = 1400;
constexpr float kFadeIn = 0.15f, kFadeOut = 0.3f;
const Color kPill = Color::Hex("#3A2A4DE6");

struct State {
    std::string text;
    double shownAt = -1e9;
    bool showing = false;
    int passId = 0;
    // The glyph texture of the current text, made on the device that draws it.
    RenderDevice* device = nullptr;
    TextureId glyphs;
    int pixelSize = 0;
    int glyphW = 0, glyphH = 0;
};
// Each world's own (Engine::Local).
State& state() { return engine::CurrentLocal<State>(); }

void DropTexture() {
    if (state().glyphs && state().device && state().device == Graphics::device()) state().device->DestroyTexture(state().glyphs);
    state().glyphs = {};
    state().device = nullptr;
}

float Age() { return float(engine::Time::unscaledTime - state().shownAt); }

}  // namespace

void Toast::Show(std::string text) {
    engine::Log::Line("Toast: " + text);
    DropTexture();
    state().text = std::move(text);
    state().shownAt = engine::Time::unscaledTime;
    state().showing = true;
    if (!state().passId) state().passId = Graphics::AddPass(DrawOrder::Overlay, [](RenderDevice& d) { Toast::Draw(d); });
}

const std::string& Toast::lastText() { return state().text; }

bool Toast::visible() { return state().showing && Age() < kLongDuration; }

void Toast::Draw(RenderDevice& device) {
    if (!visible() || state().text.empty()) return;
    Vector2 screen = Screen::size();
    float scale = CanvasScaler::ScaleFor(screen, {1920, 1080}, 0.5f);
    int px = std::max(1, int(std::lround(kFontSize * scale)));
    if (state().device != &device || state().pixelSize != px || !state().glyphs) {
        if (state().device == &device) DropTexture();
        TextStyle st{.pixelSize = px, .alignment = TextAnchor::UpperCenter, .wrapWidth = int(kMaxWidth * scale)};
        // From the disk when a run before showed it: no font library opened for it.
        TextBitmap bmp = RasterizeTextKept(state().text, st);
        state().device = &device;
        state().pixelSize = px;
        state().glyphW = bmp.width;
        state().glyphH = bmp.height;
        state().glyphs = bmp.width > 0 ? device.CreateTexture(bmp.width, bmp.height, bmp.rgba.data()) : TextureId{};
    }
    float age = Age();
    float alpha = std::min({1.f, age / kFadeIn, (kLongDuration - age) / kFadeOut});
    alpha = std::clamp(alpha, 0.f, 1.f);

    float w = float(state().glyphW) + 2 * kPadX * scale, h = float(state().glyphH) + 2 * kPadY * scale;
    Rect pill{(screen.x - w) / 2, screen.y - kBottomGap * scale - h, w, h};
    UiMesh mesh;
    Color pc = kPill;
    pc.a *= alpha;
    mesh.AddRoundedRect(pill, h / 2, pc);
    device.DrawGeometry({}, mesh.vertices, mesh.indices);
    if (state().glyphs) {
        // The mesh helper works in y-up space; here the rectangle is in screen pixels,
        // so flip the uv rectangle to keep the glyphs upright.
        mesh.Clear();
        Rect tr{pill.x + kPadX * scale, pill.y + kPadY * scale, float(state().glyphW), float(state().glyphH)};
        mesh.AddQuad(tr, {1, 1, 1, alpha}, {0, 1, 1, -1});
        device.DrawGeometry(state().glyphs, mesh.vertices, mesh.indices);
    }
}

void Toast::Reset() {
    DropTexture();
    int pass = state().passId;
    state() = State{};
    state().passId = pass;  // the pass stays registered; it draws nothing without a toast
}

}  // namespace present
