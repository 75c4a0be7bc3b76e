// Canvas: registry of enabled canvases, their draw pass and the flattened hierarchy
// that lists graphics in drawing order with their clip rectangles.
#include "platform/present/ui/canvas.h"

#include <algorithm>
#include <atomic>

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
    // Not owned: OnEnable inserts a canvas, OnDisable and the destructor erase it.
    std::vector<Canvas*> list;
};
std::vector<Canvas*>& registry() { return engine::CurrentLocal<Canvases>().list; }
unsigned long nextSerial = 1;
// Bumped whenever an interface component is made or destroyed, in any world.
std::atomic<uint64_t> componentsCounter{1};
// Bumped whenever a graphic or a canvas is enabled or disabled, in any world.
std::atomic<uint64_t> shownCounter{1};
}  // namespace

// Relaxed order is enough here: readers only compare the number with one they kept, and no other
// data is published through it.
void Canvas::NoteComponentsChanged() { componentsCounter.fetch_add(1, std::memory_order_relaxed); }
uint64_t Canvas::componentsRevision() { return componentsCounter.load(std::memory_order_relaxed); }
void Canvas::NoteShownChanged() { shownCounter.fetch_add(1, std::memory_order_relaxed); }

UiClipper::UiClipper() { Canvas::NoteComponentsChanged(); }
// Canvases keep raw clipper pointers in their flattened lists, so the bump makes them rebuild
// before those are followed again.
UiClipper::~UiClipper() { Canvas::NoteComponentsChanged(); }

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (!a || !b) return !a && !b;
    return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

// {0, 0, 100, 50} and {80, 10, 100, 100} give {80, 10, 20, 40}. Rectangles that do not meet give a
// zero width or height, never a negative one.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Rect Canvas::layoutRect() { return Camera::WorldRect(); }

// Local origin at the screen's centre with y up: at 800 x 600, local (-400, 300) lands on pixel
// (0, 0).
RectSpace Canvas::ScreenSpace() {
    Vector2 s = Screen::size();
    return {{-s.x / 2, -s.y / 2, s.x, s.y}, {1, 0, 0, -1, s.x / 2, s.y / 2}};
}

float Canvas::scaleFactor() const {
    // A lookup that found no scaler is remembered as well, until the component revision moves.
    if (const uint64_t now = componentsRevision(); scalerRevision_ != now) {
        scaler_ = GetComponent<CanvasScaler>();
        scalerRevision_ = now;
    }
    if (scaler_ && scaler_->enabled()) return scaler_->scaleFactor();
    return 1;
}

RectSpace Canvas::rootSpace() const {
    const Vector2 screen = Screen::size();
    const Rect area = coversWindow ? Rect{0, 0, screen.x, screen.y} : layoutRect();
    float s = scaleFactor();
    // Dividing by the scale makes the scaled rectangle fill the area again: 1920 x 1080 at scale 2
    // is laid out as 960 x 540 units.
    Vector2 size = Vector2{area.width, area.height} / s;
    const Vector2 c = area.center();
    return {{-size.x / 2, -size.y / 2, size.x, size.y}, {s, 0, 0, -s, c.x, c.y}};
}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    // A disabled canvas has no pass and only stores the order, which OnEnable reads later.
    if (passId_) {  // re-register the pass at its new place
        OnDisable();
        OnEnable();
    }
}

void Canvas::OnEnable() {
    NoteShownChanged();  // an outer canvas stops at this one now
    serial_ = nextSerial++;
    // Kept in drawing order: after every canvas of a lower or the same sorting order.
    auto& list = registry();
    // Stops at the first higher order: with 0, 0, 5 listed, a new 0 goes just before the 5.
    auto at = std::find_if(list.begin(), list.end(), [&](const Canvas* c) { return c->sortingOrder_ > sortingOrder_; });
    list.insert(at, this);
    // The pass holds a Ref instead of a bare pointer, so it draws nothing once the canvas cannot
    // be reached through it.
    engine::Ref<Canvas> self(this);
    passId_ = Graphics::AddPass(DrawOrder::Canvas + sortingOrder_, [self](RenderDevice& d) {
        if (Canvas* c = self.Get()) c->Draw(d);
    });
}

Canvas::Canvas() { NoteComponentsChanged(); }

Canvas::~Canvas() {
    std::erase(registry(), this);
    NoteComponentsChanged();  // an outer canvas may have stopped at this one
}

void Canvas::OnDisable() {
    NoteShownChanged();
    std::erase(registry(), this);
    if (passId_) Graphics::RemovePass(passId_);
    // Zero also tells SetSortingOrder that there is no pass to move.
    passId_ = 0;
}

const std::vector<Canvas*>& Canvas::drawOrder() { return registry(); }

// Appends the object and its descendants to nodes_, parents first, so a subtree is the run from
// its node up to `end`. Returns whether the subtree holds a graphic; branches without one leave no
// node.
bool Canvas::Flatten(const engine::GameObject& object, bool root) const {
    const size_t index = nodes_.size();
    const auto graphicsBegin = uint32_t(graphics_.size());
    // The root's own canvas is not recorded as nested, or ListShown would skip the whole tree.
    nodes_.push_back({&object, root ? nullptr : object.GetComponent<Canvas>(), 0, graphicsBegin, 0, 0, 0});
    for (auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) graphics_.push_back(g);
    const auto graphicsEnd = uint32_t(graphics_.size());
    bool below = false;
    // Flatten stands left of the || so that every child is visited, even after one has returned
    // true.
    for (const engine::Transform* child : object.transform().children())
        below = Flatten(child->gameObject(), false) || below;
    // Children without graphics have removed their own nodes by now, so the last node is this one.
    if (!below && graphicsEnd == graphicsBegin) {
        nodes_.pop_back();
        return false;
    }
    // Clippers act on the children only; a leaf needs none.
    const auto clippersBegin = uint32_t(clippers_.size());
    if (below)
        for (auto& c : object.components())
            if (auto* clipper = dynamic_cast<UiClipper*>(c.get())) clippers_.push_back({c.get(), clipper});
    // Fetched by index only now, because the recursion may have reallocated nodes_.
    Node& n = nodes_[index];
    n.end = uint32_t(nodes_.size());
    n.graphicsEnd = graphicsEnd;
    n.clippersBegin = clippersBegin;
    n.clippersEnd = uint32_t(clippers_.size());
    return true;
}

// Two levels of caching: a changed component set or tree flattens again, while a mere enable or
// disable only lists the shown steps again from the same nodes.
void Canvas::Refresh() const {
    const uint64_t components = componentsRevision();
    const uint64_t shown = shownCounter.load(std::memory_order_relaxed);
    const uint32_t tree = transform().treeRevision();
    if (!built_ || components != builtComponents_ || tree != builtTree_) {
        nodes_.clear();
        graphics_.clear();
        clippers_.clear();
        Flatten(gameObject(), true);
        builtComponents_ = components;
        builtTree_ = tree;
    } else if (shown == builtShown_) {
        return;
    }
    built_ = true;
    builtShown_ = shown;
    ListShown();
}

// Turns the nodes into a flat list of draw, open-clip and close-clip steps. ends_ is a stack of
// where the open clips' subtrees end; one index can close several, innermost first.
void Canvas::ListShown() const {
    shown_.clear();
    ends_.clear();
    for (uint32_t i = 0; i < nodes_.size();) {
        while (!ends_.empty() && i >= ends_.back()) {
            ends_.pop_back();
            // An OpenClip still last in the list had no step after it, so it is dropped instead of
            // closed. An emptied outer clip then becomes last and goes the same way.
            if (shown_.back().kind == Step::OpenClip) shown_.pop_back();  // nothing shown inside
            else shown_.push_back({Step::CloseClip, 0, 0});
        }
        const Node& n = nodes_[i];
        // Skips the whole subtree. An enabled nested canvas draws its own content; a disabled one
        // leaves it to this canvas.
        if (!n.object->activeSelf() || (n.nested && n.nested->enabled())) {
            i = n.end;
            continue;
        }
        // Listed before the clip opens, so an object's own graphics are not cut by its own
        // clipper.
        for (uint32_t g = n.graphicsBegin; g < n.graphicsEnd; ++g)
            if (graphics_[g]->enabled()) shown_.push_back({Step::Draw, g, 0});
        if (n.clippersBegin != n.clippersEnd) {
            shown_.push_back({Step::OpenClip, n.clippersBegin, n.clippersEnd});
            ends_.push_back(n.end);
        }
        ++i;
    }
    // Closes clips whose subtree runs to the end of nodes_, which the loop above never reaches.
    for (; !ends_.empty(); ends_.pop_back()) {
        if (shown_.back().kind == Step::OpenClip) shown_.pop_back();
        else shown_.push_back({Step::CloseClip, 0, 0});
    }
}

// Clip rectangles are worked out afresh on each call, so moved clippers need no new step list. The
// returned list is a reused member, overwritten by the next call.
const std::vector<Canvas::Entry>& Canvas::graphics() const {
    entries_.clear();
    // ListShown checks activeSelf from this object down, so an inactive ancestor has to be caught
    // here.
    if (!gameObject().activeInHierarchy()) return entries_;
    Refresh();
    outer_.clear();
    std::optional<Rect> clip;
    for (const Step& step : shown_) switch (step.kind) {
            case Step::Draw:
                entries_.push_back({graphics_[step.index], clip});
                break;
            case Step::OpenClip:
                // Saved even when empty or when every clipper here is disabled, so that each
                // CloseClip has a value to restore.
                outer_.push_back(clip);
                for (uint32_t c = step.index; c < step.end; ++c)
                    if (clippers_[c].component->enabled()) {
                        const Rect r = clippers_[c].clipper->clipScreenRect();
                        clip = clip ? Intersect(*clip, r) : r;
                    }
                break;
            case Step::CloseClip:
                clip = outer_.back();
                outer_.pop_back();
                break;
        }
    return entries_;
}

void Canvas::CollectGraphics(std::vector<Entry>& out) const {
    const std::vector<Entry>& entries = graphics();
    out.insert(out.end(), entries.begin(), entries.end());
}

void Canvas::Draw(RenderDevice& device) const {
    std::optional<Rect> current;
    for (const Entry& e : graphics()) {
        if (e.clip && (e.clip->width <= 0 || e.clip->height <= 0)) continue;  // clipped away
        // The device's clip is set only when it differs from the previous drawn entry's.
        if (!SameClip(e.clip, current)) {
            device.SetClip(e.clip);
            current = e.clip;
        }
        e.graphic->Draw(device);
    }
    // Leaves no clip behind for whatever draws next.
    if (current) device.SetClip(std::nullopt);
}

}  // namespace present
