/*
 * Each time the panel is enabled a coroutine grows the first stars of AllStars one after another;
 * the count is capped at the list's size, and an empty entry still uses up its step.
 */
#include "stage/star_panel.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/sound_manager_obj.h"
#include "platform/engine/tween.h"

namespace game {

void StarPanel::OnEnable() {
    StartCoroutine(Stars(), "StarPanel");
    SoundManagerObj::PlayCompletion();
}

engine::Task StarPanel::Stars() {
    const int earned = std::min<int>(GameManager::Instance().StarCalculated, int(AllStars.size()));
    for (int i = 1; i <= earned; ++i) {
        co_await engine::Wait(kStep);
        if (auto* star = AllStars[size_t(i - 1)].Get())
            engine::Tween::Scale(star, 1.f, kGrow).Ease(engine::Ease::InOutBounce);
    }
}

}  // namespace game
