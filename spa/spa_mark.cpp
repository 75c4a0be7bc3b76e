#include "spa/spa_mark.h"

#include "platform/engine/random.h"

namespace game {

using engine::Affine;

Affine SpaMark::quadToLocal() const {
    // Unit square y runs down (screen-like); the local space's runs up.
    return {size.x, 0, 0, -size.y, -size.x / 2, size.y / 2};
}


engine::GameObject* MarkKind::Make(engine::Transform* parent) const {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    Fit(*g, *g->AddComponent<SpaMark>());
    return g;
}

void MarkKind::Refit(engine::GameObject& mark) const {
    if (mark.name() != name) mark.SetName(name);
    SpaMark* look = mark.GetComponent<SpaMark>();
    if (!look) look = mark.AddComponent<SpaMark>();
    look->color = engine::Color::white();
    Fit(mark, *look);
}

// The random draws come in this order for a fresh and a refitted mark alike.
void MarkKind::Fit(engine::GameObject& mark, SpaMark& look) const {
    mark.transform().SetLocalRotation(engine::Random::Range(0.f, 360.f));
    look.sprite = sprite;
    const float s = size * engine::Random::Range(0.7f, 1.15f);
    look.size = {s, s};  // world units: a mark lies at scale 100 under FaceRoot's 0.01
    look.opaqueCore = opaqueCore;
    look.reach = 0.5f;  // round art
}

}  // namespace game
