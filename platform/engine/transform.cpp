/*
 * Keeps the ordered tree of transforms and converts between local and world placement. Linking and
 * unlinking keep one rule: siblingIndex_ is the transform's place in the list that siblings()
 * returns, or -1 outside a list. That list is found through parent_ or the owner's scene, so
 * unlinking has to come before either changes. SetParent reads the world placement first, relinks,
 * then solves the local values again under the new parent.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace engine {

// The result applies o first and this matrix second: a move by 5 times a scale by 2 takes x = 1 to
// 2, then to 7.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d,        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone through the inverted axes: scale 2 with tx 6 gives scale 0.5 with
    // tx -3, so 8 goes back to 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::TRS(Vector2 t, float degrees, Vector2 s) {
    float r = degrees * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    // Scale acts first, then rotation, then translation: with 90 degrees and scale (2, 1), the
    // point (1, 0) lands on (0, 2) before t is added.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

std::vector<Transform*>& Transform::siblings() const {
    // Needs a parent or a scene; Detach and DetachAll test for one before they call this.
    return parent_ ? parent_->children_ : owner_.scene()->rootsMutable();
}

void Transform::Renumber(std::vector<Transform*>& list, size_t from) {
    for (size_t i = from; i < list.size(); ++i) list[i]->siblingIndex_ = int(i);
}

void Transform::LinkAtEnd(std::vector<Transform*>& list) {
    siblingIndex_ = int(list.size());
    list.push_back(this);
}

void Transform::SetSiblingIndex(int index) {
    if (siblingIndex_ < 0) return;
    auto& list = siblings();
    const int from = siblingIndex_;
    index = std::clamp(index, 0, int(list.size()) - 1);
    if (index == from) return;
    // Rotate the run between the old and the new place by one.
    if (index < from) std::rotate(list.begin() + index, list.begin() + from, list.begin() + from + 1);
    else std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + index + 1);
    // Just the run between both places has shifted: moving D to 1 in A B C D gives A D B C, and
    // indexes 1 to 3 are rewritten.
    for (int i = std::min(index, from); i <= std::max(index, from); ++i) list[size_t(i)]->siblingIndex_ = i;
    if (parent_) parent_->TouchTree();
}

void Transform::TouchTree() {
    for (Transform* t = this; t; t = t->parent_) ++t->treeRevision_;
}

// SetSiblingIndex clamps the large index to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->owner_.name() == childName) return c;
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, which therefore counts as its own child; SetParent relies on that
    // to refuse an object as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::Detach() {
    if (siblingIndex_ >= 0 && (parent_ || owner_.scene())) {
        auto& list = siblings();
        assert(size_t(siblingIndex_) < list.size() && list[size_t(siblingIndex_)] == this);
        list.erase(list.begin() + siblingIndex_);
        Renumber(list, size_t(siblingIndex_));
    }
    // Cleared after the erase, because siblings() needs parent_ to find the list.
    siblingIndex_ = -1;
    parent_ = nullptr;
}

void Transform::DetachAll(const std::vector<Transform*>& leaving) {
    // Holes first, then one pass over each list that got one.
    struct Touched {
        std::vector<Transform*>* list;
        Transform* parent;  // null for a scene's roots
        bool operator<(const Touched& o) const { return list < o.list; }
        bool operator==(const Touched& o) const { return list == o.list; }
    };
    // Kept between calls (each destroy flush makes one): cleared, its room stays.
    static thread_local std::vector<Touched> touched;
    touched.clear();
    for (Transform* t : leaving) {
        if (t->siblingIndex_ < 0 || (!t->parent_ && !t->owner_.scene())) continue;
        auto& list = t->siblings();
        assert(size_t(t->siblingIndex_) < list.size() && list[size_t(t->siblingIndex_)] == t);
        // Skips repeats that follow one another; the sort and unique below remove the scattered
        // ones.
        if (touched.empty() || touched.back().list != &list) touched.push_back({&list, t->parent_});
        // A null keeps the later indexes valid while the loop goes on: when A and B leave A B C, B
        // is still found at 1.
        list[size_t(t->siblingIndex_)] = nullptr;
        t->siblingIndex_ = -1;
        t->parent_ = nullptr;
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (const Touched& t : touched) {
        std::erase(*t.list, nullptr);
        Renumber(*t.list, 0);
        if (t.parent) t.parent->TouchTree();
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Engine: '{}' cannot become a child of its own descendant '{}'; the parent stays",
                   owner_.name(), newParent->gameObject().name());
        return;
    }
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();

    // The old ancestors must be marked while parent_ still leads to them.
    if (parent_) parent_->TouchTree();
    Detach();
    Scene* target = newParent ? newParent->owner_.scene() : owner_.scene();
    // Comes after Detach, since a root's list is looked up through the owner's scene.
    if (target != owner_.scene()) owner_.MoveToScene(target);
    parent_ = newParent;
    LinkAtEnd(newParent ? newParent->children_ : target->rootsMutable());
    if (newParent) newParent->TouchTree();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        SetWorldScale(worldScale);
    }
    owner_.HierarchyActiveChanged(wasActive);
}

Affine Transform::localToWorld() const {
    Affine m = Affine::TRS(localPosition_.xy(), rotation_, localScale_.xy());
    for (const Transform* p = parent_; p; p = p->parent_)
        m = Affine::TRS(p->localPosition_.xy(), p->rotation_, p->localScale_.xy()) * m;
    return m;
}

Vector3 Transform::position() const {
    // Depth adds up apart from the 2D matrix, so the parents' scale leaves it alone: parent z 2
    // and local z 1 give 3.
    float z = localPosition_.z;
    for (const Transform* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
    if (!parent_) return localPosition_;
    Vector2 w = parent_->localToWorld().Apply(localPosition_.xy());
    return {w.x, w.y, z};
}

void Transform::SetPosition(Vector3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    // Under a parent scaled to zero the inverse is the identity, so the world x and y are stored
    // as the local ones.
    Vector2 l = parent_->localToWorld().Inverse().Apply(world.xy());
    float pz = parent_->position().z;
    localPosition_ = {l.x, l.y, world.z - pz};
}

float Transform::rotation() const {
    // The sum is not wrapped: 350 under a parent turned by 20 gives 370.
    float r = rotation_;
    for (const Transform* p = parent_; p; p = p->parent_) r += p->rotation_;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    rotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.f);
}

Vector3 Transform::lossyScale() const {
    // The product per axis ignores the rotations between levels, so under a turned, unevenly
    // scaled parent it is an approximation.
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

void Transform::SetWorldScale(Vector3 worldScale) {
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // A zero parent scale cannot be divided out; the world value is then stored as it is.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
}

}  // namespace engine
