/*
 * Queues delayed sprite enables on the helper itself; each new request drops the pending ones, and
 * the sprite is looked up when a delay fires, not when it is queued.
 */
#include "core/eye_closer.h"

#include "platform/engine/handle.h"
#include "platform/present/sprite_renderer.h"

namespace game {

void EyeCloser::CloseAfter(std::initializer_list<float> delays) {
    CancelInvoke();
    engine::Ref<EyeCloser> self = this;
    for (float delay : delays)
        Invoke(
            [self] {
                if (auto* closer = self.Get())
                    if (auto* sr = closer->GetComponent<present::SpriteRenderer>()) sr->SetEnabled(true);
            },
            delay);
}

}  // namespace game
