// A notice of the achievement overlay (the unlock notice and the progress notice are
// both one of these). Activated by AchievementUpdater; 2 s after it is enabled it lets
// the updater show the next queued progress notice and hides itself.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/text.h"

namespace game {

class AchivementUnlockNotification : public engine::Component {
public:
    static constexpr float kShowFor = 2;

    engine::Ref<present::Text> descriptionText;
    engine::Ref<present::Text> alreadyPoints;  // progress notice only
    engine::Ref<present::Text> addingPoints;   // progress notice only

    void OnEnable() override;
    void SetDescription(std::string text);
    void SetPoints(std::string already, std::string adding);

private:
    engine::Task Close();
};

}  // namespace game
