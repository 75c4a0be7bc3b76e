// The one entry point through which game code adds achievement progress, and the queue
// of progress notices. Lives in the survivors overlay with the notices, the panel and
// GameData, so a notice asked for just before a scene change shows in the next scene.
//
//   AchievementUpdater::AddIfAny("BronzeTrophy", 10);   // callers tolerate no updater
//
// Add(name, amount): stores progress + amount, then
//   - reaching the target the first time: unlocked flag, unlock notice, badge + 1;
//   - reaching it again later: nothing more;
//   - below the target: a ticket in the queue and StartShowNotification().
// Logs "1", "2", then "3", "4", "dictionaryToQue: <size>" for a queued notice.
// A key missing from the table is stored and logged, with no notice. A table not yet
// filled (the panel never opened in this run) is filled from the panel's list first.
//
// Notices show one at a time in ticket order: 0.1 s after the previous one closed, the
// smallest ticket leaves the queue and the progress notice shows it for 2 s. A notice
// object gone while showing does not stall the queue.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "achievements/achivement_unlock_notification.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace game {

class AchievementManager;

class AchievementUpdater : public engine::Component {
public:
    static constexpr float kNoticeDelay = 0.1f;

    struct Entry {
        std::string key;
        float amount = 0;
        float previous = 0;
    };

    static inline engine::Ref<AchievementUpdater> Instance;

    engine::Ref<AchivementUnlockNotification> achivementUnlockNotification;
    engine::Ref<AchivementUnlockNotification> achivementUpdateNotification;
    engine::Ref<AchievementManager> manager;  // whose list fills the table
    std::map<int, Entry> dictionaryToQue;
    int count = 0;
    bool playing = false;
    float data = 0;

    void Awake() override;
    void Add(std::string_view name, float progress);
    void StartShowNotification();

    // Add through Instance; without an updater the progress is still stored.
    static void AddIfAny(std::string_view name, float progress);

private:
    engine::Task ShowNext(int ticket);
    int shows_ = 0;  // notice sequences started so far
};

}  // namespace game
