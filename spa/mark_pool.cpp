#include "spa/mark_pool.h"

#include "platform/engine/tween.h"

namespace game {

using engine::GameObject;
using engine::Transform;

void MarkPool::Recycle(Transform& place, Transform& owner) {
    if (place.childCount() == 0) return;
    GameObject* holder = holder_.Get();
    if (!holder) {
        holder = GameObject::Create("MarkPool", &owner);
        holder->SetActive(false);
        holder_ = holder;
    }
    // From the newest: each leaves the end of MaskPlace's list, which costs nothing to
    // close up.
    for (int i = place.childCount() - 1; i >= 0; --i) {
        Transform* mark = place.GetChild(i);
        engine::Tween::KillTarget(&mark->gameObject());
        mark->SetParent(&holder->transform(), false);
    }
}

GameObject* MarkPool::Take() {
    GameObject* holder = holder_.Get();
    if (!holder || holder->transform().childCount() == 0) return nullptr;
    Transform& t = *holder->transform().GetChild(holder->transform().childCount() - 1);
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
