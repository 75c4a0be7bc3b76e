// World drawables and the world pass that draws them through the main camera.
//
// Every world drawable (SpriteRenderer, ParticleSystem) is a Renderer: it joins one
// list when enabled with its object active in the scene, and leaves it when disabled,
// so the pass never searches the scene. The pass sorts that list by sortingOrder, ties
// kept in the order the renderers were enabled (which is hierarchy order at a scene
// load). Each frame one pass checks that the list is still in order; it is sorted
// again only when it is not (an order changed, a renderer joined out of place).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/present/render_device.h"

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
    // A scene's backdrop: drawn across the whole window, letterbox bars included
    // (everything else is clipped to the camera's view).
    bool backdrop = false;

    virtual void Draw(WorldView& view) = 0;

    // Enabled renderers of active objects, in drawing order (sorted on demand).
    static const std::vector<Renderer*>& sorted();

    Renderer() { RequireBaseCalls(kOnEnable | kOnDisable); }
    // Overrides must call these: they keep the renderer in the draw list.
    void OnEnable() override;
    void OnDisable() override;
    ~Renderer() override;

private:
    uint64_t enableSeq_ = 0;  // ties between equal orders
    friend struct RendererOrder;
};

// The world pass: clears the main camera's viewport with its background and draws
// every renderer in order. Graphics::Install() adds it at DrawOrder::World.
void DrawWorld(RenderDevice& device);

}  // namespace present
