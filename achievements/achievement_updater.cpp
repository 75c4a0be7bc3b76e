#include "achievements/achievement_updater.h"

#include "platform/engine/log.h"

namespace game {

AchievementUpdater& AchievementUpdater::Instance() {
    static AchievementUpdater updater;
    return updater;
}

void AchievementUpdater::Add(std::string_view key, float amount) {
    engine::Log::Info("Achievements: {} +{}", key, amount);
}

}  // namespace game
