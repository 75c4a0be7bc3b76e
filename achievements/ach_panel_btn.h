// Hides the achievement button in the menu scenes ("splash LandScape", "0.Mainmenu",
// "LoadingScene": scale 0) and shows it elsewhere (scale 0.95 when it was hidden; a
// scale already non-zero, mid-bounce say, is left alone). Checked every frame.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace game {

class AchPanelBtn : public engine::Component {
public:
    static constexpr float kShownScale = 0.95f;

    engine::Ref<engine::GameObject> AchBtn;

    void Update() override;
};

}  // namespace game
