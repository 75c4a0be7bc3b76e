// The one entry point through which game code adds achievement progress. Until the
// achievement store lands, additions are only logged.
#pragma once

#include <string_view>

namespace game {

class AchievementUpdater {
public:
    static AchievementUpdater& Instance();
    void Add(std::string_view key, float amount);
};

}  // namespace game
