// One foam or mask mark of the spa: what the MarkLayer (mark_layer.h) of MaskPlace
// draws for it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/present/texture_cache.h"

namespace game {

class SpaMark : public engine::Component {
public:
    present::Sprite sprite;
    engine::Vector2 size{1, 1};  // in the mark's own units; its scale applies on top
    engine::Color color = engine::Color::white();
    // Radius of the fully opaque disc around the sprite's centre, as a share of its
    // width (0: none), and the radius outside which the art is wholly transparent
    // (0.5 for round art; the default takes in the corners). Marks wholly under later
    // marks' opaque middles are skipped when the layer bakes everything again.
    float opaqueCore = 0;
    float reach = 0.7072f;

    // The unit square (top-left first) to the mark's local space, centred.
    engine::Affine quadToLocal() const;
};

}  // namespace game
