#include "spa/mark_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"
#include "platform/present/graphics.h"

namespace game {

using engine::Affine;

namespace {

// Pixels per local unit of a map (its uniform scale; MaskPlace is never sheared).
float PixelScale(const Affine& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

// Coverage cells of the culling map, in texture pixels.
constexpr int kCell = 4;
// Below this many marks a full bake draws them all: culling would not pay.
constexpr int kCullFrom = 256;

}  // namespace

void MarkLayer::Invalidate() { invalid_ = true; }

void MarkLayer::Clear() {
    bakedCount_ = 0;
    rebuilding_ = false;
    invalid_ = true;
}

// Only frames drawn one after another are watched: a headless run draws a frame for a
// screenshot now and then, and that frame must show every mark.
bool MarkLayer::Watched() { return present::Graphics::drawEveryFrame(); }

bool MarkLayer::Settled(engine::Transform& mark) { return engine::Tween::CountFor(&mark.gameObject()) == 0; }

void MarkLayer::BeginCulling(int count) {
    visible_.assign(size_t(count), 1);
    cullAt_ = count >= kCullFrom ? count - 1 : -1;
    if (cullAt_ < 0) return;
    const int cw = (width_ + kCell - 1) / kCell, ch = (height_ + kCell - 1) / kCell;
    covered_.assign(size_t(cw) * size_t(ch), 0);
}

bool MarkLayer::ContinueCulling(const std::vector<engine::Transform*>& marks, const Affine& placeToTarget, int budget) {
    const int cw = (width_ + kCell - 1) / kCell, ch = (height_ + kCell - 1) / kCell;
    // From the newest down: a mark all of whose art lies on covered cells cannot show.
    const int last = std::max(-1, cullAt_ - budget);
    for (int i = cullAt_; i > last; --i) {
        engine::Transform& t = *marks[size_t(i)];
        const auto* mark = t.gameObject().GetComponent<SpaMark>();
        if (!mark) continue;
        const engine::Vector3 p = t.localPosition(), s = t.localScale();
        const Affine toTarget = placeToTarget * Affine::TRS(p.xy(), t.localRotation(), s.xy()) * mark->quadToLocal();
        const engine::Vector2 c = toTarget.Apply({0.5f, 0.5f});
        const float side = PixelScale(toTarget);  // the sprite's width in texture pixels
        const float reach = mark->reach * side + 1;
        const int ax = int(std::floor((c.x - reach) / kCell)), bx = int(std::floor((c.x + reach) / kCell));
        const int ay = int(std::floor((c.y - reach) / kCell)), by = int(std::floor((c.y + reach) / kCell));
        bool hidden = ax >= 0 && ay >= 0 && bx < cw && by < ch;  // wholly on the texture
        for (int cy = ay; hidden && cy <= by; ++cy) {
            // The cells of this row the art can reach (their nearest point within reach)
            // must all be covered.
            const float ny = std::clamp(c.y, float(cy * kCell), float(cy * kCell + kCell)) - c.y;
            const float rest = reach * reach - ny * ny;
            if (rest < 0) continue;
            const float w = std::sqrt(rest);
            const int x0 = std::max(ax, int(std::ceil((c.x - w) / kCell - 1))), x1 = std::min(bx, int(std::floor((c.x + w) / kCell)));
            if (x1 >= x0) hidden = !std::memchr(&covered_[size_t(cy * cw + x0)], 0, size_t(x1 - x0 + 1));
        }
        if (hidden) {
            visible_[size_t(i)] = 0;
            continue;
        }
        // Its opaque middle hides what lies under it: the cells wholly inside that disc,
        // a pixel in from its edge for the sampling.
        if (mark->opaqueCore <= 0 || mark->color.a < 1) continue;
        const float core = mark->opaqueCore * side - 1;
        if (core < kCell) continue;
        const int lx = std::max(0, int(std::ceil((c.x - core) / kCell))), hx = std::min(cw - 1, int(std::floor((c.x + core) / kCell)));
        const int ly = std::max(0, int(std::ceil((c.y - core) / kCell))), hy = std::min(ch - 1, int(std::floor((c.y + core) / kCell)));
        for (int cy = ly; cy <= hy; ++cy) {
            // The cells of this row whose corner farthest from the centre lies in the disc.
            const float fy = std::max(std::abs(float(cy * kCell) - c.y), std::abs(float(cy * kCell + kCell) - c.y));
            const float rest = core * core - fy * fy;
            if (rest < 0) continue;
            const float w = std::sqrt(rest);
            const int x0 = std::max(lx, int(std::ceil((c.x - w) / kCell))), x1 = std::min(hx, int(std::floor((c.x + w) / kCell)) - 1);
            if (x1 >= x0) std::memset(&covered_[size_t(cy * cw + x0)], 1, size_t(x1 - x0 + 1));
        }
    }
    cullAt_ = last;
    return cullAt_ < 0;
}

void MarkLayer::DrawMark(present::RenderDevice& device, const Affine& placeToTarget, engine::Transform& t) const {
    const auto* mark = t.gameObject().GetComponent<SpaMark>();
    if (!mark || !mark->sprite.texture || mark->color.a <= 0 || !t.gameObject().activeSelf()) return;
    const engine::Vector3 p = t.localPosition();
    const engine::Vector3 s = t.localScale();
    device.DrawQuad(mark->sprite.texture,
                    placeToTarget * Affine::TRS(p.xy(), t.localRotation(), s.xy()) * mark->quadToLocal(),
                    mark->color);
}

bool MarkLayer::EnsureTexture(present::RenderDevice& device, float pixelsPerUnit) {
    const int w = std::clamp(int(std::ceil(area.width * pixelsPerUnit)), 1, kMaxTextureSize);
    const int h = std::clamp(int(std::ceil(area.height * pixelsPerUnit)), 1, kMaxTextureSize);
    const bool sameDevice = device_ == &device;
    // A few percent of zoom keeps the old texture; a real change of resolution bakes anew.
    const bool sameScale = pixelsPerUnit_ > 0 && std::abs(pixelsPerUnit / pixelsPerUnit_ - 1) < 0.02f;
    if (texture_ && sameDevice && sameScale) return true;
    if (texture_ && sameDevice && Watched()) {
        // A new resolution: the image shown stays up, drawn to scale, while one at the
        // new resolution is made over the next frames.
        if (back_) device.DestroyTexture(back_);
        back_ = {};
        rebuilding_ = false;
        invalid_ = true;
        width_ = w;
        height_ = h;
        pixelsPerUnit_ = pixelsPerUnit;
        return true;
    }
    if (sameDevice) Release(&device);
    else Release(nullptr);  // the old device is not ours to touch any more
    texture_ = device.CreateRenderTarget(w, h);
    if (!texture_) return false;
    device_ = &device;
    width_ = w;
    height_ = h;
    pixelsPerUnit_ = imagePixelsPerUnit_ = pixelsPerUnit;
    bakedCount_ = 0;
    return true;
}

void MarkLayer::Draw(present::WorldView& view) {
    engine::Transform& place = transform();
    const auto& marks = place.children();
    const int n = int(marks.size());
    const Affine placeToScreen = view.worldToScreen * place.localToWorld();
    stats_.bakedNow = 0;
    stats_.direct = 0;
    stats_.usesTexture = false;
    // The marks of a finished stage go at the end of this frame: nothing to draw.
    if (n == 0 || marks.front()->gameObject().pendingDestroy()) {
        bakedCount_ = 0;
        invalid_ = rebuilding_ = false;
        stats_.baked = 0;
        stats_.rebuilding = false;
        return;
    }

    const float ppu = std::max(PixelScale(placeToScreen), 1e-4f);
    if (!bakeSettled || !EnsureTexture(view.device, ppu)) {
        // No render targets on this device: every mark, every frame.
        for (engine::Transform* mark : marks) DrawMark(view.device, placeToScreen, *mark);
        stats_.direct = n;
        stats_.baked = 0;
        return;
    }
    // Local space to the new images' pixels (y down), the area's top left at (0, 0).
    const float bakePpu = pixelsPerUnit_;
    const Affine placeToTarget{bakePpu, 0, 0, -bakePpu, -area.x * bakePpu, (area.y + area.height) * bakePpu};

    // Marks removed from under the image: it cannot be shown any more.
    if (n < bakedCount_ || (rebuilding_ && n < rebuildCount_)) {
        bakedCount_ = 0;
        rebuilding_ = false;
    }
    // Marks a new image is being made of were settled when it was begun: only those
    // after them are looked at (a tween lookup each).
    int settled = std::max(bakedCount_, rebuilding_ ? rebuildCount_ : 0);
    while (settled < n && Settled(*marks[size_t(settled)])) ++settled;

    if (bakedCount_ == 0 && !rebuilding_) {
        // Nothing shown yet: a few marks are baked now; a long lather (after a change
        // of size, or at the first draw) is made over the next frames, shown as it fills.
        if (settled > rebakeBudget && Watched()) StartRebuild(settled);
        else if (settled > 0) BakeAll(view.device, marks, settled, placeToTarget);
        invalid_ = false;
    } else if (invalid_ && !rebuilding_) {
        // Marks changed in place or the resolution changed: a new image is made over the
        // next frames while the old one stays up, so even a very long lather costs a
        // bounded share a frame.
        StartRebuild(settled);
    }
    if (rebuilding_) {
        ContinueRebuild(view.device, marks, placeToTarget);
    } else if (settled - bakedCount_ >= kBakeBatch) {
        // New settled marks go in in sessions: each switch to and from the target
        // costs a read-back.
        const present::TextureId frameTarget = view.device.renderTarget();
        view.device.SetRenderTarget(texture_);
        for (int i = bakedCount_; i < settled; ++i) DrawMark(view.device, placeToTarget, *marks[size_t(i)]);
        view.device.SetRenderTarget(frameTarget);
        stats_.bakedNow = settled - bakedCount_;
        bakedCount_ = settled;
    }

    // The image over the area, top-left first, at the resolution it was made at; the
    // first image of a long lather while it fills.
    const bool filling = bakedCount_ == 0 && rebuilding_;
    const int shownFrom = filling ? rebuildCount_ : bakedCount_;
    const present::TextureId image = !filling ? texture_ : rebuildAt_ > 0 ? back_ : present::TextureId{};
    if ((bakedCount_ > 0 || filling) && image) {
        const float imagePpu = filling ? pixelsPerUnit_ : imagePixelsPerUnit_;
        const float w = float(image.width) / imagePpu, h = float(image.height) / imagePpu;
        const Affine quad{w, 0, 0, -h, area.x, area.y + area.height};
        view.device.DrawQuad(image, placeToScreen * quad, engine::Color::white());
        stats_.usesTexture = true;
    }
    for (int i = shownFrom; i < n; ++i) DrawMark(view.device, placeToScreen, *marks[size_t(i)]);
    stats_.direct = n - shownFrom;
    stats_.baked = bakedCount_;
    stats_.rebuilding = rebuilding_;
}

void MarkLayer::StartRebuild(int settled) {
    BeginCulling(settled);
    rebuildList_.clear();
    rebuildAt_ = 0;
    rebuildCount_ = settled;
    rebuilding_ = true;
    invalid_ = false;
}

void MarkLayer::BakeAll(present::RenderDevice& device, const std::vector<engine::Transform*>& marks, int count,
                        const Affine& placeToTarget) {
    if (texture_.width != width_ || texture_.height != height_) {
        // Still the image of an older resolution.
        if (texture_) device.DestroyTexture(texture_);
        texture_ = device.CreateRenderTarget(width_, height_);
        if (!texture_) return;
    }
    imagePixelsPerUnit_ = pixelsPerUnit_;
    const present::TextureId frameTarget = device.renderTarget();
    device.SetRenderTarget(texture_);
    device.ClearTarget();
    BeginCulling(count);
    ContinueCulling(marks, placeToTarget, count);
    stats_.hidden = 0;
    for (int i = 0; i < count; ++i) {
        if (visible_[size_t(i)]) DrawMark(device, placeToTarget, *marks[size_t(i)]);
        else ++stats_.hidden;
    }
    device.SetRenderTarget(frameTarget);
    stats_.bakedNow = count;
    bakedCount_ = count;
    ++stats_.rebakes;
}

void MarkLayer::ContinueRebuild(present::RenderDevice& device, const std::vector<engine::Transform*>& marks,
                                const Affine& placeToTarget) {
    if (!back_) back_ = device.CreateRenderTarget(width_, height_);
    if (!back_) {  // no room for a second image: the one shown stays
        rebuilding_ = false;
        return;
    }
    if (cullAt_ >= 0 && !ContinueCulling(marks, placeToTarget, kCullBudget)) return;
    if (rebuildAt_ == 0 && rebuildList_.empty()) {
        for (int i = 0; i < rebuildCount_; ++i)
            if (visible_[size_t(i)]) rebuildList_.push_back(i);
        stats_.hidden = rebuildCount_ - int(rebuildList_.size());
    }
    const present::TextureId frameTarget = device.renderTarget();
    device.SetRenderTarget(back_);
    if (rebuildAt_ == 0) device.ClearTarget();
    // The budget holds at one texture pixel per local unit (MaskPlace at 1280 x 720); at a
    // finer resolution each mark fills more pixels, so fewer go in a watched frame.
    const float scale = Watched() ? std::max(1.f, pixelsPerUnit_ * pixelsPerUnit_) : 1.f;
    const size_t end = std::min(rebuildList_.size(), rebuildAt_ + size_t(std::max(1.f, float(rebakeBudget) / scale)));
    for (; rebuildAt_ < end; ++rebuildAt_) DrawMark(device, placeToTarget, *marks[size_t(rebuildList_[rebuildAt_])]);
    device.SetRenderTarget(frameTarget);
    stats_.bakedNow = int(end);
    if (rebuildAt_ < rebuildList_.size()) return;
    std::swap(texture_, back_);
    imagePixelsPerUnit_ = pixelsPerUnit_;
    // The image of the old resolution is no use for the next one.
    if (back_ && (back_.width != width_ || back_.height != height_)) {
        device.DestroyTexture(back_);
        back_ = {};
    }
    bakedCount_ = rebuildCount_;
    rebuilding_ = false;
    ++stats_.rebakes;
}

void MarkLayer::Release(present::RenderDevice* device) {
    if (device && texture_) device->DestroyTexture(texture_);
    if (device && back_) device->DestroyTexture(back_);
    texture_ = back_ = {};
    rebuilding_ = false;
    device_ = nullptr;
    pixelsPerUnit_ = imagePixelsPerUnit_ = 0;
    bakedCount_ = 0;
}

// The texture goes with the layer, on the device it was made on if that is still
// the one drawing.
void MarkLayer::OnDisable() {
    Renderer::OnDisable();
    Release(device_ == present::Graphics::device() ? device_ : nullptr);
}

void MarkLayer::OnDestroy() { Release(device_ == present::Graphics::device() ? device_ : nullptr); }

}  // namespace game
