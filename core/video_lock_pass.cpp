/*
 * Brings the item locks of a scene in line with the stored unlocks, in two passes: a one-time
 * reset, then the unlocking.
 */
#include "core/video_lock_pass.h"

#include "platform/present/ui/button.h"
#include "platform/store/prefs.h"

namespace game {

namespace video_lock {

void RunPass(const std::vector<engine::Ref<engine::GameObject>>& On_Video_Lock) {
    if (store::Prefs::GetInt(kFirstTime, 0) == 0) {
        store::Prefs::SetInt(kFirstTime, 1);
        for (const auto& lock : On_Video_Lock)
            if (auto* g = lock.Get()) store::Prefs::SetInt(g->name(), 0);
    }
    for (const auto& lock : On_Video_Lock) {
        engine::GameObject* g = lock.Get();
        // Only exactly 1 unlocks. An overlay whose key was never written reads the default 0 and
        // stays locked, so scenes missed by the reset need no keys.
        if (!g || store::Prefs::GetInt(g->name(), 0) != 1) continue;
        g->SetActive(false);
        if (engine::Transform* parent = g->transform().parent())
            if (auto* button = parent->gameObject().GetComponent<present::Button>()) button->interactable = true;
    }
}

}  // namespace video_lock

}  // namespace game
