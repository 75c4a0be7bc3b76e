/*
 * Used marks wait as children of one inactive holder object, and that holder's child count is the
 * pool's size. Reserve, Recycle and Take reach it through Holder, which makes it on demand. Marks
 * come in plain from MakeMark or by reparenting from the painted place, and Take hands them out
 * from the end of the child list.
 */
#include "spa/mark_pool.h"

#include "platform/engine/tween.h"
#include "spa/spa_mark.h"

namespace game {

using engine::GameObject;
using engine::Transform;

MarkPool::MarkPool() : storage_(engine::ObjectStorage::Make()) {}

// The marks keep their storage until they are gone too.
MarkPool::~MarkPool() { storage_->Drop(); }

void MarkPool::MakeMark(Transform& holder) {
    GameObject::Create("Mark", &holder, storage_)->AddComponent<SpaMark>();
}

Transform& MarkPool::Holder(Transform& owner) {
    GameObject* holder = holder_.Get();
    if (!holder) {
        holder = GameObject::Create("MarkPool", &owner);
        holder->SetActive(false);
        holder_ = holder;
    }
    return holder->transform();
}

void MarkPool::Reserve(int spare, Transform& place, Transform& owner) {
    Transform& holder = Holder(owner);
    // With 500 waiting and a spare of 512 this makes 12; with 512 or more waiting it makes none.
    for (int waiting = size(); waiting < spare; ++waiting) MakeMark(holder);
    place.ReserveChildren(place.childCount() + spare);
}

void MarkPool::Recycle(Transform& place, Transform& owner) {
    if (place.childCount() == 0) return;
    Transform& holder = Holder(owner);
    // From the newest: each leaves the end of MaskPlace's list, which costs nothing to
    // close up.
    for (int i = place.childCount() - 1; i >= 0; --i) {
        Transform* mark = place.GetChild(i);
        // The settling move that Paint starts must not go on shifting a mark that waits here or is
        // taken again.
        engine::Tween::KillTarget(&mark->gameObject());
        mark->SetParent(&holder, false);
    }
}

GameObject& MarkPool::Take(Transform& owner) {
    Transform& holder = Holder(owner);
    if (holder.childCount() == 0) MakeMark(holder);
    Transform& t = *holder.GetChild(holder.childCount() - 1);
    t.SetParent(nullptr, false);
    // A recycled mark still has the transform of its last use, and Refit sets only the rotation.
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(0);
    t.SetLocalScale({1, 1, 1});
    return t.gameObject();
}

int MarkPool::size() const {
    const GameObject* holder = holder_.Get();
    return holder ? holder->transform().childCount() : 0;
}

}  // namespace game
