// The renderer list and the world pass.
#include "platform/present/renderer.h"

#include <algorithm>
#include <vector>

#include "platform/present/camera.h"

namespace present {

struct RendererOrder {
    bool operator()(const Renderer* a, const Renderer* b) const {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSeq_ < b->enableSeq_;
    }
};

namespace {
struct Registry {
    std::vector<Renderer*> list;
    uint64_t nextSeq = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

const std::vector<Renderer*>& Renderer::sorted() {
    auto& list = registry().list;
    // One cheap pass finds out whether anything moved; sorting happens only then.
    if (!std::is_sorted(list.begin(), list.end(), RendererOrder{}))
        std::sort(list.begin(), list.end(), RendererOrder{});
    return list;
}

void Renderer::OnEnable() {
    Registry& r = registry();
    enableSeq_ = r.nextSeq++;
    r.list.push_back(this);
}

void Renderer::OnDisable() { std::erase(registry().list, this); }
Renderer::~Renderer() { std::erase(registry().list, this); }

void DrawWorld(RenderDevice& device) {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Rect vp = camera->viewport();
    device.FillRect(vp, camera->background);
    const bool boxed = camera->forcedAspect.has_value();
    if (boxed) device.SetClip(vp);
    WorldView view{device, camera->worldToScreen()};
    for (Renderer* r : Renderer::sorted()) r->Draw(view);
    if (boxed) device.SetClip(std::nullopt);
}

}  // namespace present
