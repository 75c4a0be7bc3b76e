// Placement of a game object: local position, rotation (degrees about z) and scale,
// a parent and ordered children. World values are derived on demand from the chain
// of parents, so moving a parent moves every child without bookkeeping. Each
// transform knows its index among its siblings (the parent's children or the scene's
// roots), so finding and unlinking it never searches the list.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace engine {

class GameObject;

// 2D affine matrix: [a c tx; b d ty].
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Affine operator*(const Affine& o) const;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The identity when the matrix cannot be inverted: ask invertible() first where a
    // control or collider scaled to nothing must not catch the pointer.
    Affine Inverse() const;
    bool invertible() const { return a * d - b * c != 0; }
    static Affine TRS(Vector2 t, float degrees, Vector2 s);
};

class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(size_t(i)); }
    // Room for that many children, so a parent that gains one a frame does not grow
    // its list while it has fewer.
    void ReserveChildren(int count) { children_.reserve(size_t(count)); }
    int GetSiblingIndex() const { return siblingIndex_ < 0 ? 0 : siblingIndex_; }
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(std::string_view childName) const;  // direct child by name
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    // Changes whenever a child is reparented into or out of this object's subtree, or
    // reordered within it (holders of a flattened copy of the subtree compare it).
    uint32_t treeRevision() const { return treeRevision_; }

    // Reparenting. With worldPositionStays the object keeps its world placement;
    // without it the local values are kept and the world placement follows the parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    // Where position, rotation and scale sit in memory, for code that prefetches them.
    const void* placement() const { return &localPosition_; }
    Vector3 localEulerAngles() const { return {0, 0, rotation_}; }
    float localRotation() const { return rotation_; }
    void SetLocalRotation(float degrees) { rotation_ = degrees; }
    void SetLocalEulerAngles(Vector3 e) { rotation_ = e.z; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;  // world degrees about z
    void SetRotation(float worldDegrees);
    Vector3 eulerAngles() const { return {0, 0, rotation()}; }
    Vector3 lossyScale() const;
    void SetWorldScale(Vector3 worldScale);

    Affine localToWorld() const;
    Vector2 TransformPoint(Vector2 local) const { return localToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const {
        return localToWorld().Inverse().Apply(world);
    }

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    // The list this transform sits in: its parent's children or its scene's roots.
    std::vector<Transform*>& siblings() const;
    // Appends to `list` (the new parent's children or a scene's roots).
    void LinkAtEnd(std::vector<Transform*>& list);
    // Unlinks from the sibling list; the later siblings move up one.
    void Detach();
    // Unlinks many transforms at once, each list compacted once however many it loses
    // and the order of what stays kept: O(unlinked + length of the lists touched).
    static void DetachAll(const std::vector<Transform*>& leaving);
    // Sets the index of every transform of `list` from `from` on.
    static void Renumber(std::vector<Transform*>& list, size_t from);
    // Bumps the tree revision of this transform and of every ancestor.
    void TouchTree();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    int siblingIndex_ = -1;  // the index in siblings(), -1 while in no list
    Vector3 localPosition_{};
    float rotation_ = 0;
    Vector3 localScale_ = Vector3::one();
    uint32_t treeRevision_ = 0;
};

}  // namespace engine
