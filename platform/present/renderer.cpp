// The renderer list and the world pass.
#include "platform/present/renderer.h"

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/present/camera.h"
#include "platform/present/screen.h"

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

// Each world's own list (Engine::Local).
Registry& registry() { return engine::CurrentLocal<Registry>(); }
}  // namespace

const std::vector<Renderer*>& Renderer::sorted() {
    auto& list = registry().list;
    // One cheap pass finds out whether anything moved; sorting happens only then.
    if (!std::is_sorted(list.begin(), list.end(), RendererOrder{}))
        std::sort(list.begin(), list.end(), RendererOrder{});
    return list;
}

void Renderer::OnEnable() {
    BaseCalled(kOnEnable);
    Registry& r = registry();
    enableSeq_ = r.nextSeq++;
    r.list.push_back(this);
}

void Renderer::OnDisable() {
    BaseCalled(kOnDisable);
    std::erase(registry().list, this);
}
Renderer::~Renderer() { std::erase(registry().list, this); }

void DrawWorld(RenderDevice& device) {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Rect vp = camera->viewport();
    const Vector2 out = Screen::size();
    const bool boxed = vp.width < out.x || vp.height < out.y;
    // The bars show the background colour and the backdrops, never black.
    device.FillRect(boxed ? Rect{0, 0, out.x, out.y} : vp, camera->background);
    WorldView view{device, camera->worldToScreen()};
    bool clipped = false;
    const std::vector<Renderer*>& list = Renderer::sorted();
    for (size_t i = 0; i < list.size(); ++i) {
        // A frame's pixels push the renderers out of the cache: ask for the renderers
        // and then their transforms a few draws ahead, so thousands of sprites do not
        // wait for memory one by one.
        if (i + 8 < list.size())
            // The lines its first 192 bytes lie on, wherever it starts in a line.
            for (int at : {0, 64, 128, 191}) __builtin_prefetch(reinterpret_cast<const char*>(list[i + 8]) + at);
        if (i + 4 < list.size()) {
            const char* t = reinterpret_cast<const char*>(&list[i + 4]->gameObject().transform());
            for (int at : {0, 64, 127}) __builtin_prefetch(t + at);
        }
        Renderer* r = list[i];
        if (boxed && clipped == r->backdrop) {
            clipped = !r->backdrop;
            device.SetClip(clipped ? std::optional<Rect>(vp) : std::nullopt);
        }
        r->Draw(view);
    }
    if (clipped) device.SetClip(std::nullopt);
}

}  // namespace present
