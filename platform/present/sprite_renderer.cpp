// Sprite drawing and the tint tweens.
#include "platform/present/sprite_renderer.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"

namespace present {

SpriteRenderer::SpriteRenderer(const SpriteDef& def)
    : sprite(def.sprite), color(def.color), flipX(def.flipX), flipY(def.flipY), size(def.size) {
    sortingOrder = def.order;
}

Vector2 SpriteRenderer::worldSize() const {
    if (size) return *size;
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.f;
    return sprite.size / ppu;
}

engine::Affine SpriteRenderer::quadToLocal() const {
    const Vector2 s = worldSize();
    // Unit square y runs down (screen-like); the world's runs up.
    return {s.x, 0, 0, -s.y, -sprite.pivot.x * s.x, (1 - sprite.pivot.y) * s.y};
}

void SpriteRenderer::Draw(WorldView& view) {
    if (!sprite.texture || color.a <= 0) return;
    // A trimmed texture covers its part of the frame's quad.
    engine::Affine toScreen = view.worldToScreen * transform().localToWorld() * quadToLocal();
    if (sprite.trimmed()) toScreen = toScreen * TrimmedQuad(sprite, flipX, flipY);
    Rect uv{0, 0, 1, 1};
    if (flipX) uv = {1, uv.y, -1, uv.height};
    if (flipY) uv = {uv.x, 1, uv.width, -1};
    view.device.DrawQuad(sprite.texture, toScreen, color, uv);
}

namespace {
SpriteRenderer* AsSprite(engine::Object* o) { return static_cast<SpriteRenderer*>(o); }
const SpriteRenderer* AsSprite(const engine::Object* o) { return static_cast<const SpriteRenderer*>(o); }
}  // namespace

engine::Tween TweenAlpha(SpriteRenderer& renderer, float to, float duration) {
    return engine::Tween::Value(
        renderer.handle(), &to, 1, duration, [](engine::Object* o, const float* v) { AsSprite(o)->color.a = v[0]; },
        [](const engine::Object* o, float* v) { v[0] = AsSprite(o)->color.a; }, channels::Alpha);
}

engine::Tween TweenColor(SpriteRenderer& renderer, Color to, float duration) {
    const float target[4] = {to.r, to.g, to.b, to.a};
    return engine::Tween::Value(
        renderer.handle(), target, 4, duration,
        [](engine::Object* o, const float* v) { AsSprite(o)->color = {v[0], v[1], v[2], v[3]}; },
        [](const engine::Object* o, float* v) {
            const Color c = AsSprite(o)->color;
            v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
        },
        channels::Color);
}

}  // namespace present
