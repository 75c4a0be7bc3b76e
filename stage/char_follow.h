// The spotlight that follows a dancer. At start it takes the active "Hip_Bone" (the
// figure dancing when the light comes on) and keeps following that bone: every frame
// its x, y move towards the bone + (XVal, YVal) by at most 4 units per second of game
// time, its depth at 0. A light-change loop shows a random look of `Lights` after a
// wait of 1 to 3 s, then 1 s more, without end (a new look every 2 to 4 s).
//
// No "Hip_Bone" active at start: one log line, and the light stays where it is.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"

namespace game {

class CharFollow : public engine::Component {
public:
    static constexpr float kSpeed = 4;  // units per second
    static constexpr const char* kBoneName = "Hip_Bone";

    std::vector<present::Sprite> Lights;
    float XVal = 0, YVal = 0;
    engine::Ref<engine::GameObject> hipBone;

    void Start() override;
    void Update() override;

private:
    engine::Task ChangeLights();
    engine::Ref<present::SpriteRenderer> renderer_;
};

}  // namespace game
