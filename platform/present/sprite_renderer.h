// World sprites: a Renderer (renderer.h) that draws one sprite, tinted and flipped.
//
// Skinned characters are plain sprites parented to bone transforms: each part is a
// child object of its bone with a SpriteRenderer whose sprite pivot sits on the joint,
// so rotating the bone swings the part. Nothing else is needed.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/present/tween_channels.h"
#include "platform/present/render_device.h"
#include "platform/present/renderer.h"
#include "platform/present/texture_cache.h"

namespace present {

// Creation data: AddComponent<SpriteRenderer>(SpriteDef{.sprite = s, .order = 50}).
struct SpriteDef {
    Sprite sprite;
    int order = 0;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    std::optional<Vector2> size;
};

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const SpriteDef& def);

    Sprite sprite;
    Color color = Color::white();  // tint with alpha
    bool flipX = false;
    bool flipY = false;
    // World size; unset: the sprite's natural size / pixelsPerUnit. Scale applies on top.
    std::optional<Vector2> size;
    // A stencil of world rectangles (axis aligned): when set, only the parts of the
    // sprite inside them are drawn, each rectangle as its own cut of the texture (so
    // they should not overlap); an empty list draws nothing. Unset: the whole sprite.
    std::optional<std::vector<Rect>> visibleAreas;

    Vector2 worldSize() const;
    // The world box the drawn sprite covers (its texture's part of the frame).
    Rect worldBounds() const;
    // The unit square (0,0)-(1,1), top-left first, to the object's local space: the
    // sprite's whole frame, also when its texture is trimmed (Draw then covers only
    // the texture's part of it, see TrimmedQuad).
    engine::Affine quadToLocal() const;
    void Draw(WorldView& view) override;
};

// Tint tweens through the tween engine's Value channel, keyed by the renderer:
// Tween::KillTarget(renderer, channels::Alpha) stops a fade. Start values are the
// tint's when the tween starts.
engine::Tween TweenAlpha(SpriteRenderer& renderer, float to, float duration);
engine::Tween TweenColor(SpriteRenderer& renderer, Color to, float duration);

}  // namespace present
