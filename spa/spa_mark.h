// One foam or mask mark of the spa: what the MarkLayer (mark_layer.h) of MaskPlace
// draws for it.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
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

// A kind of mark (the foam, the mask): makes fresh marks, and makes a used one over as
// a fresh one would be, drawing the same random numbers in the same order.
struct MarkKind {
    std::string name;  // short names stay in the string itself: a refit does not allocate
    present::Sprite sprite;
    float size = 1;        // before the random spread of 0.7 to 1.15
    float opaqueCore = 0;

    explicit operator bool() const { return !name.empty(); }
    // A new active mark at the scene's root (or under `parent`).
    engine::GameObject* Make(engine::Transform* parent = nullptr) const;
    // `mark`, made by some kind and since left at the scene's root with its local
    // position and scale at their defaults, turned into a fresh mark of this kind.
    void Refit(engine::GameObject& mark) const;

private:
    void Fit(engine::GameObject& mark, SpaMark& look) const;
};

}  // namespace game
