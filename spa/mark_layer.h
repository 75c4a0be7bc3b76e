// The foam and mask marks of the spa and the one renderer that draws them all.
//
// A mark is a plain child object of MaskPlace with a SpaMark (spa_mark.h: its sprite, size and
// tint); it has no renderer of its own, so any number of marks costs the world pass
// nothing. The MarkLayer on MaskPlace draws the marks in child order (later on top):
// marks that no longer change are baked once into a texture of the device and the
// layer draws that one texture, plus the few newest marks that are still settling.
// Without a device that can draw into textures the layer draws every mark each frame.
//
// A mark counts as settled once no tween runs on it. Code that changes settled marks
// in place (the shower shrinking the foam) calls Invalidate(): a new image is baked,
// leaving out the marks that later marks cover whole, at most rebakeBudget marks a
// frame while the old image stays up, so the foam of a long lather follows a few
// frames late instead of stalling a frame. A new resolution (the window resized) is
// made the same way, the old image drawn to scale meanwhile; with no image yet (the
// first draw of a long lather) the new one shows as it fills. Where frames are drawn
// only now and then (headless screenshots) a first image is made at once. The end of a
// stage destroys the marks and calls Clear().
//
//   place->AddComponent<MarkLayer>()->area = {-180, -170, 360, 340};  // MaskPlace units
//   ...
//   for (Transform* foam : place->transform().children()) foam->SetLocalScale(...);
//   place->GetComponent<MarkLayer>()->Invalidate();
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"
#include "spa/spa_mark.h"

namespace game {

class MarkLayer : public present::Renderer {
public:
    // The part of MaskPlace's local space the baked texture covers; its resolution
    // follows the screen's pixels per local unit. What a baked mark has outside it is
    // cut off, so leave a margin of a mark's size around where marks are made.
    engine::Rect area{-200, -200, 400, 400};

    // Settled marks go into the texture this many at a time (one session each): the
    // newest are drawn one by one until then.
    static constexpr int kBakeBatch = 16;
    // Marks drawn into a new image per frame when settled marks changed (fewer at more
    // than one texture pixel per local unit, in a window).
    static constexpr int kRebakeBudget = 300;
    int rebakeBudget = kRebakeBudget;
    // Marks looked at per frame to find those a new image can leave out, before it is drawn.
    static constexpr int kCullBudget = 12000;
    // Off: every mark is drawn one by one each frame (for measurements).
    bool bakeSettled = true;
    static constexpr int kMaxTextureSize = 2048;

    // Settled marks changed in place: bake them again before the next drawing.
    void Invalidate();
    // The marks are gone (the end of a stage): drop the baked image.
    void Clear();

    void Draw(present::WorldView& view) override;
    void OnDisable() override;
    void OnDestroy() override;

    // What the last Draw did, for tests and measurements.
    struct Stats {
        int baked = 0;     // marks held in the texture
        int direct = 0;    // marks drawn one by one
        int bakedNow = 0;  // marks drawn into the texture this frame
        bool usesTexture = false;
        int rebakes = 0;   // bakes from an empty image after a change, since start
        int hidden = 0;    // marks of the last full bake left out, covered by later ones
        bool rebuilding = false;  // a new image is under way; the old one is shown
    };
    const Stats& stats() const { return stats_; }

private:
    static bool Settled(engine::Transform& mark);
    // Whether every frame is drawn (a window): only then is new work spread over frames.
    static bool Watched();
    // Which of the marks [0, count) show at all under the later ones (see opaqueCore),
    // found from the newest down, `budget` marks at a time; true when done.
    void BeginCulling(int count);
    bool ContinueCulling(const std::vector<engine::Transform*>& marks, const engine::Affine& placeToTarget, int budget);
    bool EnsureTexture(present::RenderDevice& device, float pixelsPerUnit);
    void BakeAll(present::RenderDevice& device, const std::vector<engine::Transform*>& marks, int count,
                 const engine::Affine& placeToTarget);
    void StartRebuild(int settled);
    void ContinueRebuild(present::RenderDevice& device, const std::vector<engine::Transform*>& marks,
                         const engine::Affine& placeToTarget);
    void Release(present::RenderDevice* device);
    void DrawMark(present::RenderDevice& device, const engine::Affine& placeToTarget, engine::Transform& mark) const;

    Stats stats_;
    // The baked texture and the device it lives on.
    present::RenderDevice* device_ = nullptr;
    present::TextureId texture_;  // the image shown
    present::TextureId back_;     // the image being made after Invalidate
    int width_ = 0, height_ = 0;  // of the images made from now on
    float pixelsPerUnit_ = 0;
    float imagePixelsPerUnit_ = 0;  // what the image shown was made at
    int bakedCount_ = 0;  // children [0, bakedCount_) are in the texture
    bool invalid_ = false;
    bool rebuilding_ = false;
    std::vector<int> rebuildList_;  // the marks that go into the new image
    size_t rebuildAt_ = 0;
    int rebuildCount_ = 0;          // marks the new image stands for
    std::vector<uint8_t> visible_;  // per mark of a full bake
    int cullAt_ = -1;               // the next mark to look at, from the newest down
    std::vector<uint8_t> covered_;  // coverage cells of the texture
};

}  // namespace game
