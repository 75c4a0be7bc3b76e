/*
 * Grows the object on enable and undoes that on disable.
 */
#include "core/main_panel_enable.h"

#include "platform/engine/tween.h"

namespace game {

using engine::Tween;

void MainPanelEnable::OnEnable() {
    if (auto* col = Col.Get()) col->SetActive(true);
    Tween::Scale(this, {kScale, kScale, 0}, kDuration);
}

void MainPanelEnable::OnDisable() {
    if (auto* col = Col.Get()) col->SetActive(false);
    // Killed before the reset, since a tween still running could overwrite the scale of 1 set
    // next.
    Tween::KillTarget(gameObject(), engine::TweenKind::Scale);
    transform().SetLocalScale(engine::Vector3::one());
}

}  // namespace game
