#include "spa/mark_pool.h"

#include <algorithm>

#include "platform/engine/tween.h"
#include "spa/spa_mark.h"

namespace game {

using engine::GameObject;
using engine::Transform;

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
    for (int waiting = size(); waiting < spare; ++waiting)
        GameObject::Create("Mark", &holder)->AddComponent<SpaMark>();
    place.ReserveChildren(place.childCount() + spare);
}

void MarkPool::Recycle(Transform& place, Transform& owner, int keep) {
    if (place.childCount() == 0) return;
    Transform& holder = Holder(owner);
    // A very long lather is not kept whole: the oldest marks beyond `keep` go under one
    // object that is destroyed with them at the end of the frame.
    const int kept = std::clamp(keep - size(), 0, place.childCount());
    Transform* cleared = nullptr;
    if (kept < place.childCount()) {
        GameObject* g = GameObject::Create("ClearedMarks", &owner);
        g->SetActive(false);
        GameObject::Destroy(g);
        cleared = &g->transform();
    }
    // From the newest: each leaves the end of MaskPlace's list, which costs nothing to
    // close up.
    for (int i = place.childCount() - 1, n = 0; i >= 0; --i, ++n) {
        Transform* mark = place.GetChild(i);
        engine::Tween::KillTarget(&mark->gameObject());
        mark->SetParent(n < kept ? &holder : cleared, false);
    }
}

GameObject* MarkPool::Take() {
    if (size() == 0) return nullptr;
    Transform& holder = holder_->transform();
    Transform& t = *holder.GetChild(holder.childCount() - 1);
    t.SetParent(nullptr, false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(0);
    t.SetLocalScale({1, 1, 1});
    return &t.gameObject();
}

int MarkPool::size() const {
    const GameObject* holder = holder_.Get();
    return holder ? holder->transform().childCount() : 0;
}

}  // namespace game
