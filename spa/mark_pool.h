// The marks a clearing took off MaskPlace (the shower, the rinse), kept inactive under
// one hidden object of their maker so the next marks reuse them instead of the heap:
// after the first lather and its clearing, a lathering frame allocates nothing while
// the pool lasts. The scene's end destroys the pool with its owner.
//
//   pool.Recycle(maskPlace, painter.transform());  // every mark leaves MaskPlace now
//   if (GameObject* mark = pool.Take()) kind.Refit(*mark);
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/transform.h"

namespace game {

class MarkPool {
public:
    // Moves every child of `place` into the pool at once, their tweens stopped; the
    // pool's hidden object is made under `owner` the first time.
    void Recycle(engine::Transform& place, engine::Transform& owner);
    // A pooled mark at its scene's root, active, with the local position, rotation and
    // scale of a new object; nullptr when none waits.
    engine::GameObject* Take();
    int size() const;

private:
    engine::Ref<engine::GameObject> holder_;
};

}  // namespace game
