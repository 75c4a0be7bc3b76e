/*
 * Sorts the boxes of the child pieces each frame into active and wiped ones. The active ones bound
 * the old look; the wiped ones, plus the part's area outside the pieces' common bounds, bound the
 * new look. Both lists are rebuilt each time.
 */
#include "makeup/paint_mask.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/present/physics/box_collider_2d.h"

namespace game {

using engine::Rect;

namespace {

// `outer` minus `hole`: up to four bands (below, above, left, right).
void AddOutside(const Rect& outer, const Rect& hole, std::vector<Rect>& out) {
    const float ox1 = outer.x + outer.width, oy1 = outer.y + outer.height;
    // Clamping to outer keeps a hole that sticks out from giving bands beyond it.
    const float hx0 = std::clamp(hole.x, outer.x, ox1), hx1 = std::clamp(hole.x + hole.width, outer.x, ox1);
    const float hy0 = std::clamp(hole.y, outer.y, oy1), hy1 = std::clamp(hole.y + hole.height, outer.y, oy1);
    auto add = [&](float x0, float y0, float x1, float y1) {
        if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    };
    // With outer at 0,0 sized 10 x 10 and a hole at 2,3 sized 4 x 5, the bands are 10 x 3 below,
    // 10 x 2 above, 2 x 5 left and 4 x 5 right: 80 of 100 units, without overlap.
    add(outer.x, outer.y, ox1, hy0);
    add(outer.x, hy1, ox1, oy1);
    add(outer.x, hy0, hx0, hy1);
    add(hx1, hy0, ox1, hy1);
}

}  // namespace

void PaintMask::Update() {
    if (!part_) {
        engine::GameObject* g = engine::GameObject::Find(partName);
        part_ = g ? g->GetComponent<present::SpriteRenderer>() : nullptr;
    }
    present::SpriteRenderer* part = part_.Get();
    present::SpriteRenderer* old = dummy.Get();
    std::vector<Rect> covered, uncovered;
    Rect all{};
    bool any = false;
    for (engine::Transform* t : transform().children()) {
        auto* box = t->gameObject().GetComponent<present::BoxCollider2D>();
        if (!box) continue;
        const Rect r = box->worldBounds();
        if (!any) all = r;
        else {
            // The far edges are worked out before x and y change, since they need the old values.
            const float x1 = std::max(all.x + all.width, r.x + r.width), y1 = std::max(all.y + all.height, r.y + r.height);
            all.x = std::min(all.x, r.x);
            all.y = std::min(all.y, r.y);
            all.width = x1 - all.x;
            all.height = y1 - all.y;
        }
        any = true;
        (t->gameObject().activeSelf() ? covered : uncovered).push_back(r);
    }
    if (old) old->visibleAreas = covered;
    if (!part) return;
    if (any && part->sprite) AddOutside(part->worldBounds(), all, uncovered);
    part->visibleAreas = std::move(uncovered);
}

void PaintMask::OnDisable() {
    // Reset lifts the cut from the part, while an empty list leaves the dummy no area to show in.
    if (present::SpriteRenderer* part = part_.Get()) part->visibleAreas.reset();
    if (present::SpriteRenderer* old = dummy.Get()) old->visibleAreas = std::vector<Rect>{};
}

}  // namespace game
