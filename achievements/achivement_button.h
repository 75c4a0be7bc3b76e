// The achievement button of the overlay: opens the panel, and a badge with the number
// of completions since the panel was last opened (hidden at 0). LevelUp adds 10 to
// "GoldFree"; the overlay binds it to the panel's "Cheer" button.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/text.h"

namespace game {

class AchivementButton : public engine::Component {
public:
    static constexpr const char* kLevelUpKey = "GoldFree";
    static constexpr float kLevelUpAmount = 10;

    engine::Ref<engine::GameObject> notificationCircle;
    engine::Ref<present::Text> notificationCircleText;

    void Start() override;
    void Update() override;
    void LevelUp();

private:
    void ShowBadge();
    int shown_ = -1;
};

}  // namespace game
