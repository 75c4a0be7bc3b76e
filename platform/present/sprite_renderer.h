// World sprites and the world pass that draws them through the main camera.
//
// Every world drawable (SpriteRenderer, ParticleSystem) is a Renderer: it joins one
// list when enabled with its object active in the scene, and leaves it when disabled,
// so the pass never searches the scene. The pass sorts that list by sortingOrder, ties
// kept in the order the renderers were enabled (which is hierarchy order at a scene
// load). Each frame one pass checks that the list is still in order; it is sorted
// again only when it is not (an order changed, a renderer joined out of place).
//
// Skinned characters are plain sprites parented to bone transforms: each part is a
// child object of its bone with a SpriteRenderer whose sprite pivot sits on the joint,
// so rotating the bone swings the part. Nothing else is needed.
#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/present/tween_channels.h"
#include "platform/present/render_device.h"
#include "platform/present/texture_cache.h"

namespace present {

class Camera;

// What a renderer draws with: the device and the main camera's world-to-screen map.
struct WorldView {
    RenderDevice& device;
    engine::Affine worldToScreen;
};

class Renderer : public engine::Component {
public:
    int sortingOrder = 0;  // lower draws first (further back)

    virtual void Draw(WorldView& view) = 0;

    // Enabled renderers of active objects, in drawing order (sorted on demand).
    static const std::vector<Renderer*>& sorted();

    void OnEnable() override;
    void OnDisable() override;
    ~Renderer() override;

private:
    uint64_t enableSeq_ = 0;  // ties between equal orders
    friend struct RendererOrder;
};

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

    Vector2 worldSize() const;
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

// The world pass: clears the main camera's viewport with its background and draws
// every renderer in order. Graphics::Install() adds it at DrawOrder::World.
void DrawWorld(RenderDevice& device);

}  // namespace present
