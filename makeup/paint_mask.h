// How a painted area shows its old and its new look: the dummy (the old look) is
// drawn only inside the mask pieces still there, the girl's own part (the new look)
// everywhere else, so wiping a piece uncovers the new colour under it. Both are
// cut by SpriteRenderer::visibleAreas (a stencil of rectangles), each frame from the
// world boxes of the pieces' colliders.
//
// On the pieces' parent. The girl's part is found by name at the first update (the
// figure is built when the scene shows her); going away the part is drawn whole again.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/present/sprite_renderer.h"

namespace game {

class PaintMask : public engine::Component {
public:
    engine::Ref<present::SpriteRenderer> dummy;
    std::string partName;  // the girl's part: "LipsSp", "CloseEye", "BlushOnSp"

    void Update() override;
    void OnDisable() override;

private:
    engine::Ref<present::SpriteRenderer> part_;
};

}  // namespace game
