// Canvas: registry of enabled canvases, their draw pass and the hierarchy walk that
// lists graphics in drawing order with their clip rectangles.
#include "platform/present/ui/canvas.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"
#include "platform/engine/engine.h"
#include "platform/present/screen.h"
#include "platform/present/ui/canvas_scaler.h"
#include "platform/present/ui/graphic.h"

namespace present {

namespace {
// Each world's own canvases (Engine::Local).
struct Canvases {
    std::vector<Canvas*> list;
};
std::vector<Canvas*>& registry() { return engine::CurrentLocal<Canvases>().list; }
unsigned long nextSerial = 1;
}  // namespace

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (!a || !b) return !a && !b;
    return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Rect Canvas::layoutRect() { return Camera::WorldRect(); }

RectSpace Canvas::ScreenSpace() {
    Vector2 s = Screen::size();
    return {{-s.x / 2, -s.y / 2, s.x, s.y}, {1, 0, 0, -1, s.x / 2, s.y / 2}};
}

float Canvas::scaleFactor() const {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) return scaler->scaleFactor();
    return 1;
}

RectSpace Canvas::rootSpace() const {
    const Vector2 screen = Screen::size();
    const Rect area = coversWindow ? Rect{0, 0, screen.x, screen.y} : layoutRect();
    float s = scaleFactor();
    Vector2 size = Vector2{area.width, area.height} / s;
    const Vector2 c = area.center();
    return {{-size.x / 2, -size.y / 2, size.x, size.y}, {s, 0, 0, -s, c.x, c.y}};
}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (passId_) {  // re-register the pass at its new place
        OnDisable();
        OnEnable();
    }
}

void Canvas::OnEnable() {
    serial_ = nextSerial++;
    registry().push_back(this);
    engine::Ref<Canvas> self(this);
    passId_ = Graphics::AddPass(DrawOrder::Canvas + sortingOrder_, [self](RenderDevice& d) {
        if (Canvas* c = self.Get()) c->Draw(d);
    });
}

Canvas::~Canvas() { std::erase(registry(), this); }

void Canvas::OnDisable() {
    std::erase(registry(), this);
    if (passId_) Graphics::RemovePass(passId_);
    passId_ = 0;
}

std::vector<Canvas*> Canvas::drawOrder() {
    std::vector<Canvas*> out = registry();
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->serial_ < b->serial_;
    });
    return out;
}

void Canvas::Walk(const engine::GameObject& object, std::optional<Rect> clip, bool root,
                  std::vector<Entry>& out) const {
    if (!object.activeSelf()) return;
    if (!root) {
        if (auto* nested = object.GetComponent<Canvas>(); nested && nested->enabled()) return;
    }
    for (auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back({g, clip});
    std::optional<Rect> inner = clip;
    for (auto& c : object.components())
        if (auto* clipper = dynamic_cast<UiClipper*>(c.get()); clipper && c->enabled()) {
            Rect r = clipper->clipScreenRect();
            inner = inner ? Intersect(*inner, r) : r;
        }
    for (engine::Transform* child : object.transform().children()) Walk(child->gameObject(), inner, false, out);
}

void Canvas::CollectGraphics(std::vector<Entry>& out) const {
    if (!gameObject().activeInHierarchy()) return;
    Walk(gameObject(), std::nullopt, true, out);
}

void Canvas::Draw(RenderDevice& device) const {
    std::vector<Entry> entries;
    CollectGraphics(entries);
    std::optional<Rect> current;
    for (const Entry& e : entries) {
        if (e.clip && (e.clip->width <= 0 || e.clip->height <= 0)) continue;  // clipped away
        if (!SameClip(e.clip, current)) {
            device.SetClip(e.clip);
            current = e.clip;
        }
        e.graphic->Draw(device);
    }
    if (current) device.SetClip(std::nullopt);
}

}  // namespace present
