// On each makeup tool: wipes the mask pieces its collider starts to overlap. A piece
// is a child of this tool's own MaskParenObj named "LipsCol", "ShadeCol" or
// "BlushCol"; wiping deactivates it and counts it towards its area's task, which
// ends when the count reaches totalnum (the pieces counted at start). A piece of
// another tool's area is left alone.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/present/physics/collision_handler.h"

namespace game {

class LipsCol : public engine::Component, public present::CollisionHandler {
public:
    engine::Ref<engine::GameObject> MaskParenObj;
    int totalnum = 0;
    engine::Ref<engine::GameObject> obj;  // the last piece touched

    void Start() override;
    void OnTriggerEnter2D(present::BoxCollider2D& other) override;
};

}  // namespace game
