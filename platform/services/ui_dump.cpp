// Collects the tappable controls and colliders of the loaded scenes.
#include "platform/services/ui_dump.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/present/camera.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/physics/pointer_handler.h"
#include "platform/present/screen.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/event_system.h"
#include "platform/present/ui/graphic.h"
#include "platform/present/ui/input_field.h"
#include "platform/present/ui/pointer_events.h"

namespace services {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

// Built from the object up to its root, giving for example "Canvas/Panel/Play". Siblings with the
// same name share one path, so a path need not be unique.
std::string PathOf(const GameObject& g) {
    std::string path = g.name();
    for (const engine::Transform* t = g.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// The control's rectangle cut to the clip of the scroll views above it.
std::optional<Rect> VisibleRect(const GameObject& g, Rect r) {
    // Starts at the parent, so a clipper on the control itself does not cut it. Nested clippers
    // each narrow the rectangle further, and disabled ones are passed over.
    for (const engine::Transform* t = g.transform().parent(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* clip = dynamic_cast<const present::UiClipper*>(c.get()); clip && c->isActiveAndEnabled())
                r = present::Intersect(r, clip->clipScreenRect());
    // Less than half a unit in either direction counts as not visible, which also covers a control
    // scrolled fully out of view.
    if (r.width < 0.5f || r.height < 0.5f) return std::nullopt;
    return r;
}

// The object whose press handler a tap at `p` reaches (null: none, or a backdrop).
const GameObject* PressOwnerAt(Vector2 p) {
    present::Graphic* top = present::EventSystem::RaycastTop(p);
    // Begins with the hit graphic itself and stops at the nearest enabled press handler, so a hit
    // on a label inside a button counts for the button.
    for (const engine::Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (dynamic_cast<const present::UiPressHandler*>(c.get()) && c->isActiveAndEnabled())
                return &t->gameObject();
    return nullptr;
}

void AddControl(UiDump& out, const GameObject& g, const char* kind, bool interactable) {
    auto* rect = g.GetComponent<present::RectTransform>();
    if (!rect) return;
    std::optional<Rect> r = VisibleRect(g, rect->screenRect());
    if (!r) return;
    // The tap is tried at the centre of the visible part: a control spanning x 0 to 100 but
    // clipped at 40 is tested at x 20. One covered by something else stays in the list with
    // reachable false.
    out.controls.push_back({g.name(), PathOf(g), kind, *r, interactable, PressOwnerAt(r->center()) == &g});
}

void AddCollider(UiDump& out, const present::BoxCollider2D& box, const present::Camera& cam) {
    const GameObject& g = box.gameObject();
    bool takesPointer = false;
    for (auto& c : g.components())
        if (dynamic_cast<const present::PointerHandler*>(c.get()) && c->isActiveAndEnabled()) takesPointer = true;
    // A collider without an enabled pointer handler on the same object is left out, since a tap on
    // it has no receiver there.
    if (!takesPointer) return;
    // Starts inside out, so the first corner replaces all four limits. The result is the upright
    // box around the corners, even when the collider is rotated.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 corner : box.worldCorners()) {
        Vector2 s = cam.WorldToScreenPoint(corner);
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
    Rect r{x0, y0, x1 - x0, y1 - y0};
    if (r.width < 0.5f || r.height < 0.5f) return;
    // The interface takes the pointer first.
    const bool reachable = present::EventSystem::RaycastTop(r.center()) == nullptr;
    out.controls.push_back({g.name(), PathOf(g), "collider", r, true, reachable});
}

void Walk(UiDump& out, const GameObject& g) {
    // An inactive object hides its whole subtree, so the walk does not go down into it.
    if (!g.activeSelf()) return;
    // At most one entry per object: an enabled button wins over an input field, and a disabled
    // button still lets the field be listed. Children are visited in either case.
    if (auto* b = g.GetComponent<present::Button>(); b && b->isActiveAndEnabled())
        AddControl(out, g, "button", b->interactable);
    else if (auto* f = g.GetComponent<present::InputField>(); f && f->isActiveAndEnabled())
        AddControl(out, g, "input", f->interactable);
    for (engine::Transform* child : g.transform().children()) Walk(out, child->gameObject());
}

// The ordered type keeps the keys in the order written here.
nlohmann::ordered_json RectJson(const Rect& r) {
    return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

}  // namespace

UiDump CollectUi() {
    UiDump out;
    out.screen = present::Screen::size();
    out.world = present::Camera::WorldRect();
    // Without an engine the dump still carries the screen and world sizes, with no controls.
    if (!engine::Engine::HasCurrent()) return out;
    engine::Engine& e = engine::Engine::Current();
    auto walkScene = [&out](const engine::Scene& s) {
        for (engine::Transform* root : s.roots()) Walk(out, root->gameObject());
    };
    for (auto& s : e.scenes()) walkScene(*s);
    // The survivors are held apart from the loaded scenes, so they need a walk of their own.
    walkScene(e.survivors());
    // Placing a collider on the screen takes a camera; with no main camera the colliders are left
    // out.
    if (const present::Camera* cam = present::Camera::main())
        for (const present::BoxCollider2D* box : present::BoxCollider2D::all()) AddCollider(out, *box, *cam);
    return out;
}

std::string UiDumpJson(const UiDump& dump) {
    nlohmann::ordered_json controls = nlohmann::ordered_json::array();
    for (const UiControl& c : dump.controls)
        controls.push_back({{"name", c.name},
                            {"path", c.path},
                            {"kind", c.kind},
                            {"rect", RectJson(c.rect)},
                            {"interactable", c.interactable},
                            {"reachable", c.reachable}});
    nlohmann::ordered_json j = {{"screen", {{"width", dump.screen.x}, {"height", dump.screen.y}}},
                        {"world", RectJson(dump.world)},
                        {"controls", std::move(controls)}};
    // Indents by one space per level, so the dump spreads over several lines.
    return j.dump(1);
}

// Writes to a temporary name beside the target and then renames it, so the target is replaced in
// one step and keeps its old content if the writing fails. `why` may be null.
bool WriteUiDump(const std::string& path, std::string* why) {
    const std::string text = UiDumpJson(CollectUi());
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text << '\n';
        // A failed open shows up here as well, since the stream stays in its failed state.
        // Flushing now brings write errors out before the rename; the block's end then closes the
        // file.
        if (!out.flush()) {
            if (why) *why = std::string("cannot be written: ") + std::strerror(errno);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        // The message has to be taken first, because the remove below reuses `ec` and overwrites
        // it.
        if (why) *why = "cannot be written: " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace services
