/*
 * Runs one timed showing per enable: OnEnable starts the pop and the Close timer, and the updater
 * fills in the texts right after activating the object.
 */
#include "achievements/achivement_unlock_notification.h"

#include "achievements/achievement_updater.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"

namespace game {

void AchivementUnlockNotification::OnEnable() {
    // A small pop as it appears.
    engine::Tween::Scale(&gameObject(), 1.f, 0.25f).From(0.6f).Ease(engine::Ease::OutBack);
    StartCoroutine(Close(), "NoticeClose");
}

void AchivementUnlockNotification::SetDescription(std::string text) {
    if (auto* t = descriptionText.Get()) t->SetText(std::move(text));
}

void AchivementUnlockNotification::SetPoints(std::string already, std::string adding) {
    if (auto* t = alreadyPoints.Get()) t->SetText(std::move(already));
    if (auto* t = addingPoints.Get()) t->SetText(std::move(adding));
}

engine::Task AchivementUnlockNotification::Close() {
    co_await engine::Wait(kShowFor);
    if (auto* updater = AchievementUpdater::Instance.Get()) {
        // Must come first, or StartShowNotification returns at once. The next sequence waits 0.1 s
        // before it activates a notice, so this object is inactive by then and enabling it again
        // restarts its timer.
        updater->playing = false;
        updater->StartShowNotification();
    }
    gameObject().SetActive(false);
}

}  // namespace game
