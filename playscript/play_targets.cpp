// Where a named object sits on screen, for the play-script runner: a control by its
// screen rectangle, a world object by its collider or position through the camera.
#include "platform/engine/game_object.h"
#include "platform/present/camera.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/ui/rect_transform.h"
#include "playscript/play_script.h"

namespace playscript {

std::optional<engine::Vector2> ResolveScreenPoint(std::string_view name) {
    engine::GameObject* g = engine::GameObject::Find(name);
    if (!g) return std::nullopt;
    if (auto* rect = g->GetComponent<present::RectTransform>()) return rect->screenRect().center();
    auto* collider = g->GetComponent<present::BoxCollider2D>();
    engine::Vector2 world = collider && collider->enabled() ? collider->worldBounds().center()
                                                            : g->transform().position().xy();
    present::Camera* cam = present::Camera::main();
    return cam ? cam->WorldToScreenPoint(world) : world;
}

}  // namespace playscript
