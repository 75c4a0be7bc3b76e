// The marks of one maker that wait, inactive under one hidden object of the maker, to
// be made over as new marks, so a lathering frame does not reach the heap. Plain marks
// are made ahead of need (Reserve) at moments that lather nothing (the scene's build,
// the grab of a tool), with room for them in MaskPlace's child list; a clearing (the
// shower, the rinse) hands its marks back (Recycle). When none waits (one hold longer
// than the reserve) Take makes a plain mark then: every mark of the pool lives in one
// ObjectStorage, whose blocks grow by about as much as they hold, so even a hold of
// minutes reaches the heap only a few times. The pool is not trimmed: the scene's end
// destroys it with its owner (destroying the marks of a very long lather at the
// clearing would cost that frame what the pool saves it).
//
//   pool.Reserve(512, maskPlace, painter.transform());  // at the build
//   kind.Refit(pool.Take(painter.transform()));
//   pool.Recycle(maskPlace, painter.transform());  // every mark leaves MaskPlace now
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/object_storage.h"
#include "platform/engine/transform.h"

namespace game {

class MarkPool {
public:
    MarkPool();
    ~MarkPool();
    MarkPool(const MarkPool&) = delete;
    MarkPool& operator=(const MarkPool&) = delete;

    // Makes plain marks until `spare` wait, and makes room in `place`'s child list for
    // that many more marks; the pool's hidden object is made under `owner` the first time.
    void Reserve(int spare, engine::Transform& place, engine::Transform& owner);
    // Moves every child of `place` into the pool at once, their tweens stopped.
    void Recycle(engine::Transform& place, engine::Transform& owner);
    // A pooled mark at its scene's root, active, with the local position, rotation and
    // scale of a new object; made then when none waits.
    engine::GameObject& Take(engine::Transform& owner);
    // Marks waiting.
    int size() const;

private:
    engine::Transform& Holder(engine::Transform& owner);
    void MakeMark(engine::Transform& holder);

    engine::Ref<engine::GameObject> holder_;
    engine::ObjectStorage* storage_;  // where the marks live
};

}  // namespace game
