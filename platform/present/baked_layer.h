// World drawables baked into one texture and drawn as a single quad: a layer of
// thousands of settled marks (soap stains, paint dabs) costs one draw per frame
// instead of one per mark.
//
// The component does all of it and follows its object:
//
//   auto* layer = face->AddComponent<BakedLayer>(BakedLayerDef{.area = {-1.5f, -1, 3, 2},
//                                                               .pixelsPerUnit = 100, .order = 40});
//   layer->Bake(marks);   // Renderer*s drawn on top of what the layer holds, where they
//                         // are in the world now; the marks may be destroyed afterwards
//   layer->Clear();       // empty again
//
// `area` is a rectangle in the object's local space (x, y its bottom-left corner, y up),
// so a layer on a bone moves, turns and scales with it. Its texture measures
// area x pixelsPerUnit (at most kMaxSide a side); set the area before the first bake,
// a later change of pixel size starts an empty texture. Without a device (logic
// tests) or without render targets Bake returns false and the layer draws nothing. A
// device change (Graphics::SetDevice) loses the baked pixels; the next bake starts
// empty.
//
// The same with the device calls, for any world-to-pixels map (see RenderDevice's
// render targets):
//
//   TextureId target = device.CreateRenderTarget(w, h);
//   BakeRenderers(device, target, WorldToTarget(worldRect, w, h), marks);
//   device.DrawQuad(target, worldToScreen * TargetQuad(worldRect), Color::white());
//   device.DestroyTexture(target);   // the caller owns it
#pragma once

#include <cstdint>
#include <span>

#include "platform/engine/transform.h"
#include "platform/present/render_device.h"
#include "platform/present/sprite_renderer.h"

namespace present {

// World (y up) to the pixels of a w x h target (y down) that shows `world` whole.
engine::Affine WorldToTarget(Rect world, int width, int height);
// The unit square (top-left first, as DrawQuad takes it) onto `world`: the quad that
// draws a target made with WorldToTarget(world, ...) back in place.
engine::Affine TargetQuad(Rect world);

// Draws the renderers into `target` through `worldToTarget`, ordered by sortingOrder
// (ties in the order given), whether they are enabled or not, on top of what the
// target holds; then sets back the target that was bound. False, drawing nothing,
// when `target` is not a render target of the device.
bool BakeRenderers(RenderDevice& device, TextureId target, const engine::Affine& worldToTarget,
                   std::span<Renderer* const> renderers);

struct BakedLayerDef {
    Rect area{-1, -1, 2, 2};
    float pixelsPerUnit = 100;
    int order = 0;
    Color color = Color::white();
};

class BakedLayer : public Renderer {
public:
    static constexpr int kMaxSide = 4096;

    BakedLayer() = default;
    explicit BakedLayer(const BakedLayerDef& def);

    Rect area{-1, -1, 2, 2};
    float pixelsPerUnit = 100;
    Color color = Color::white();  // tint with alpha of the whole layer

    bool Bake(std::span<Renderer* const> renderers);
    bool Bake(Renderer& renderer);
    void Clear();

    // The baked texture; empty before the first bake and after a device change.
    TextureId texture() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // World to the texture's pixels for the object's placement now.
    engine::Affine worldToTarget() const;

    void Draw(WorldView& view) override;
    void OnDestroy() override;

private:
    bool Ensure(RenderDevice& device);
    void Release();

    TextureId texture_;
    RenderDevice* device_ = nullptr;
    uint64_t generation_ = 0;
};

}  // namespace present
