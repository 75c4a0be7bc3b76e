// Sprite drawing and the tint tweens.
#include "platform/present/sprite_renderer.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"

namespace present {

SpriteRenderer::SpriteRenderer(const SpriteDef& def)
    : sprite(def.sprite), color(def.color), flipX(def.flipX), flipY(def.flipY), size(def.size) {
    // Set in the body because sortingOrder is inherited from Renderer, and an inherited member
    // cannot stand in the initializer list.
    sortingOrder = def.order;
}

Vector2 SpriteRenderer::worldSize() const {
    if (size) return *size;
    // A zero or negative pixelsPerUnit falls back to 100, which also keeps the division finite: a
    // 200 x 50 pixel sprite then measures 2 x 0.5 world units.
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.f;
    return sprite.size / ppu;
}

// Worked case: size 2 x 1 with pivot (0.5, 0.5) gives {2, 0, 0, -1, -1, 0.5}, so unit (0,0) lands
// on local (-1, 0.5), the top left, and unit (1,1) on (1, -0.5). The pivot itself lands on the
// local origin.
engine::Affine SpriteRenderer::quadToLocal() const {
    const Vector2 s = worldSize();
    // Unit square y runs down (screen-like); the world's runs up.
    return {s.x, 0, 0, -s.y, -sprite.pivot.x * s.x, (1 - sprite.pivot.y) * s.y};
}

namespace {
// The texture's unit square in the world.
engine::Affine TextureToWorld(const SpriteRenderer& r) {
    // Read from the right: frame square to local space, local space to the world. The trim step
    // has to be innermost, since TrimmedQuad works in fractions of the frame.
    engine::Affine m = r.transform().localToWorld() * r.quadToLocal();
    if (r.sprite.trimmed()) m = m * TrimmedQuad(r.sprite, r.flipX, r.flipY);
    return m;
}

Rect BoundsOf(const engine::Affine& m, Rect unit) {
    // Four corners are mapped because under a rotation a different one can be the extreme.
    const Vector2 corners[4] = {m.Apply({unit.x, unit.y}), m.Apply({unit.x + unit.width, unit.y}),
                                m.Apply({unit.x, unit.y + unit.height}),
                                m.Apply({unit.x + unit.width, unit.y + unit.height})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

Rect SpriteRenderer::worldBounds() const { return BoundsOf(TextureToWorld(*this), {0, 0, 1, 1}); }

void SpriteRenderer::Draw(WorldView& view) {
    if (!sprite.texture || color.a <= 0) return;
    TextureCache::Settle(sprite);
    // A trimmed texture covers its part of the frame's quad.
    const engine::Affine toWorld = TextureToWorld(*this);
    const engine::Affine toScreen = view.worldToScreen * toWorld;
    // The texture is sampled mirrored when flipped.
    auto uvOf = [this](Rect cell) {
        Rect uv = cell;
        // A mirrored cell starts at its far side and runs backwards: x 0.25 with width 0.5 becomes
        // x 0.75 with width -0.5, which samples from 0.75 down to 0.25.
        if (flipX) uv = {1 - cell.x, uv.y, -cell.width, uv.height};
        if (flipY) uv = {uv.x, 1 - cell.y, uv.width, -cell.height};
        return uv;
    };
    if (!visibleAreas) {
        view.device.DrawQuad(sprite.texture, toScreen, color, uvOf({0, 0, 1, 1}));
        return;
    }
    // A sprite scaled to zero has no inverse to bring the areas into texture space, and it covers
    // nothing anyway.
    if (!toWorld.invertible()) return;
    // Each area as a cell of the texture's unit square, clipped to it.
    const engine::Affine toUnit = toWorld.Inverse();
    for (const Rect& area : *visibleAreas) {
        const Rect u = BoundsOf(toUnit, area);
        const float x0 = std::max(u.x, 0.f), y0 = std::max(u.y, 0.f);
        const float x1 = std::min(u.x + u.width, 1.f), y1 = std::min(u.y + u.height, 1.f);
        // An area that misses the texture, or only touches its edge, leaves no cell to draw.
        if (x1 <= x0 || y1 <= y0) continue;
        const Rect cell{x0, y0, x1 - x0, y1 - y0};
        const engine::Affine cellToScreen = toScreen * engine::Affine{cell.width, 0, 0, cell.height, cell.x, cell.y};
        view.device.DrawQuad(sprite.texture, cellToScreen, color, uvOf(cell));
    }
}

namespace {
// The cast is unchecked: it holds because both tweens below pass a SpriteRenderer's own handle as
// the target.
SpriteRenderer* AsSprite(engine::Object* o) { return static_cast<SpriteRenderer*>(o); }
const SpriteRenderer* AsSprite(const engine::Object* o) { return static_cast<const SpriteRenderer*>(o); }
}  // namespace

engine::Tween TweenAlpha(SpriteRenderer& renderer, float to, float duration) {
    return engine::Tween::Value(
        renderer.handle(), &to, 1, duration, [](engine::Object* o, const float* v) { AsSprite(o)->color.a = v[0]; },
        [](const engine::Object* o, float* v) { v[0] = AsSprite(o)->color.a; }, channels::Alpha);
}

engine::Tween TweenColor(SpriteRenderer& renderer, Color to, float duration) {
    // The order r, g, b, a is shared by this array, the setter and the getter; change one and the
    // others must follow.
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
