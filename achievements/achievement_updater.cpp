/*
 * Stores added progress and decides whether it leads to an unlock notice, a queued progress notice
 * or none. Add writes the store first, then looks up the target; below it, an entry joins the
 * queue and StartShowNotification starts ShowNext unless playing is set. ShowNext shows one entry
 * and waits for the notice to go. Normally the notice's own Close starts the next sequence;
 * ShowNext does so only when that did not happen.
 */
#include "achievements/achievement_updater.h"

#include <fmt/format.h>

#include "achievements/achievement_manager.h"
#include "achievements/game_data.h"
#include "achievements/global_constant.h"
#include "achievements/number_text.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace game {

void AchievementUpdater::Awake() {
    if (!Instance) Instance = this;  // the first one created wins
    count = 0;
    playing = false;
    dictionaryToQue.clear();
}

void AchievementUpdater::AddIfAny(std::string_view name, float progress) {
    if (auto* u = Instance.Get()) {
        u->Add(name, progress);
        return;
    }
    GameData::SetAchievementProgressData(name, GameData::GetAchievementProgressData(name) + progress);
    engine::Log::Info("Achievements: {} +{} (stored; no updater in this run)", name, GeneralNumber(progress));
}

void AchievementUpdater::Add(std::string_view name, float progress) {
    engine::Log::Info("Achievements: {} +{}", name, GeneralNumber(progress));
    // The value before the addition, kept for the notice: with 5 stored, 10 added and a target of
    // 20, the store gets 15 and the notice reads 5 and +10.
    data = GameData::GetAchievementProgressData(name);
    const float stored = data + progress;
    GameData::SetAchievementProgressData(name, stored);
    engine::Log::Line("1");

    if (!AchievementManager::getAllTargetProcess)
        if (auto* m = manager.Get()) m->FillTable();
    const int at = AchievementManager::IndexOf(name);
    engine::Log::Line("2");
    if (at < 0) {
        engine::Log::Warn("Achievements: {} is not in the achievement list; progress {} stored, no notice", name,
                          GeneralNumber(stored));
        return;
    }

    if (stored >= AchievementManager::achivementTargetPrograss[size_t(at)]) {
        // The flag is in the store, so a completed achievement is not counted or announced again,
        // though its progress keeps growing.
        if (GameData::GetAchievemenIsUnlock(name)) return;
        GameData::SetAchievemenIsUnlock(name, true);
        ++GlobalConstant::notificationCount;
        if (auto* notice = achivementUnlockNotification.Get()) {
            notice->gameObject().SetActive(true);
            notice->SetDescription(std::string(name) + " Achievment Is Completed.");
        }
        return;
    }

    engine::Log::Line("3");
    // Tickets grow and the map is ordered by them, so begin() in ShowNext is the oldest entry.
    ++count;
    dictionaryToQue[count] = Entry{std::string(name), progress, data};
    engine::Log::Line("4");
    engine::Log::Line(fmt::format("dictionaryToQue: {}", dictionaryToQue.size()));
    StartShowNotification();
}

void AchievementUpdater::StartShowNotification() {
    if (dictionaryToQue.empty() || playing) return;
    // Set before the coroutine starts, so an Add during its 0.1 s wait only queues and does not
    // start a second sequence.
    playing = true;
    StartCoroutine(ShowNext(++shows_), "AchievementNotice");
}

engine::Task AchievementUpdater::ShowNext(int ticket) {
    co_await engine::Wait(kNoticeDelay);
    if (dictionaryToQue.empty()) {
        playing = false;
        co_return;
    }
    auto first = dictionaryToQue.begin();
    // Copied, because erase destroys the map's entry while its texts are still needed below.
    const Entry entry = first->second;
    dictionaryToQue.erase(first);

    engine::Ref<AchivementUnlockNotification> notice = achivementUpdateNotification;
    if (auto* n = notice.Get()) {
        n->gameObject().SetActive(true);
        n->SetDescription(entry.key);
        n->SetPoints(GeneralNumber(entry.previous), "+" + GeneralNumber(entry.amount));
    }
    // The notice closes itself and starts the next one. Should it vanish or be hidden
    // from outside first (no newer notice started, still playing), the queue goes on
    // from here.
    co_await engine::Until([notice] {
        auto* n = notice.Get();
        return !n || !n->gameObject().activeInHierarchy();
    });
    // If Close already started another sequence, shows_ has moved past ticket; if it found the
    // queue empty, playing is false. In both cases starting one here as well would be wrong, as
    // two could run side by side.
    if (playing && ticket == shows_) {
        if (!notice) engine::Log::Warn("Achievements: the progress notice is gone; the queue goes on");
        playing = false;
        StartShowNotification();
    }
}

}  // namespace game
