// Baking renderers into a render target and the layer component that shows it.
#include "platform/present/baked_layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/present/graphics.h"

namespace present {

// The negative y scale and the offset from the area's top edge put the world's top on pixel row 0.
// World {-1, -1, 2, 2} on a 200 x 200 target gives scale 100 and offset (100, 100), so (-1, 1)
// lands on (0, 0) and (1, -1) on (200, 200). A side without size takes scale 1 instead of dividing
// by zero.
engine::Affine WorldToTarget(Rect world, int width, int height) {
    const float sx = world.width > 0 ? float(width) / world.width : 1.f;
    const float sy = world.height > 0 ? float(height) / world.height : 1.f;
    return {sx, 0, 0, -sy, -world.x * sx, (world.y + world.height) * sy};
}

engine::Affine TargetQuad(Rect world) { return {world.width, 0, 0, -world.height, world.x, world.y + world.height}; }

bool BakeRenderers(RenderDevice& device, TextureId target, const engine::Affine& worldToTarget,
                   std::span<Renderer* const> renderers) {
    if (!target) return false;
    const TextureId previous = device.renderTarget();
    device.SetRenderTarget(target);
    // A refused bind shows only by reading the target back; nothing has been drawn yet.
    if (device.renderTarget() != target) return false;
    // The span's pointers cannot be reordered, so the sort works on a copy, without the nulls that
    // sorting and drawing would dereference.
    std::vector<Renderer*> order;
    order.reserve(renderers.size());
    for (Renderer* r : renderers)
        if (r) order.push_back(r);
    std::stable_sort(order.begin(), order.end(),
                     [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
    WorldView view{device, worldToTarget};
    for (Renderer* r : order) r->Draw(view);
    device.SetRenderTarget(previous);
    return true;
}

BakedLayer::BakedLayer(const BakedLayerDef& def) : area(def.area), pixelsPerUnit(def.pixelsPerUnit), color(def.color) {
    sortingOrder = def.order;
}

int BakedLayer::pixelWidth() const {
    // An area 3 wide at 100 pixels per unit gives 300; 50 wide would give 5000 and is held to
    // 4096. worldToTarget() scales by the held size, so the whole area still fits, only coarser.
    return std::clamp(int(std::lround(area.width * pixelsPerUnit)), 1, kMaxSide);
}

int BakedLayer::pixelHeight() const {
    return std::clamp(int(std::lround(area.height * pixelsPerUnit)), 1, kMaxSide);
}

TextureId BakedLayer::texture() const {
    // The device that made it was swapped out (and took its textures along).
    if (!texture_ || generation_ != Graphics::deviceGeneration() || device_ != Graphics::device()) return {};
    return texture_;
}

engine::Affine BakedLayer::worldToTarget() const {
    // Right to left: world to the object's local space, then the area to pixels, so marks keep
    // their place relative to the object when it moves later.
    return WorldToTarget(area, pixelWidth(), pixelHeight()) * transform().localToWorld().Inverse();
}

bool BakedLayer::Ensure(RenderDevice& device) {
    TextureId t = texture();
    if (t && t.width == pixelWidth() && t.height == pixelHeight()) return true;
    // Must come before device_ and generation_ change: texture() compares them to decide whether
    // the old texture still exists to be destroyed.
    Release();
    texture_ = device.CreateRenderTarget(pixelWidth(), pixelHeight());
    device_ = &device;
    generation_ = Graphics::deviceGeneration();
    return bool(texture_);
}

bool BakedLayer::Bake(std::span<Renderer* const> renderers) {
    RenderDevice* device = Graphics::device();
    if (!device || !Ensure(*device)) return false;
    return BakeRenderers(*device, texture_, worldToTarget(), renderers);
}

bool BakedLayer::Bake(Renderer& renderer) {
    Renderer* one[] = {&renderer};
    return Bake(one);
}

void BakedLayer::Clear() {
    TextureId t = texture();
    if (!t) return;
    RenderDevice& device = *device_;
    const TextureId previous = device.renderTarget();
    device.SetRenderTarget(t);
    device.ClearTarget();
    device.SetRenderTarget(previous);
}

void BakedLayer::Draw(WorldView& view) {
    const TextureId t = texture();
    if (!t || color.a <= 0) return;
    view.device.DrawQuad(t, view.worldToScreen * transform().localToWorld() * TargetQuad(area), color);
}

void BakedLayer::Release() {
    // After a device change texture() is empty, so the old device pointer is not touched.
    if (TextureId t = texture()) device_->DestroyTexture(t);
    texture_ = {};
    device_ = nullptr;
}

void BakedLayer::OnDestroy() { Release(); }

}  // namespace present
