// One row of the achievement panel: icon, name, description, progress bar and texts.
// The panel (AchievementManager) fills it on every opening; at start and on
// SetProgressBar the bar shows the stored progress over the target.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/text.h"

namespace game {

class AchievementItem : public engine::Component {
public:
    static constexpr float kIconDoneX = 300;     // anchored x of a completed row's icon
    static constexpr float kIconSlide = 0.2f;

    engine::Ref<present::Image> image;           // the icon
    engine::Ref<present::Text> name, Description, rewardText, target, curentProgress;
    std::string key;
    engine::Ref<present::Image> progressSlider;  // filled horizontally
    float currentp = 0;
    float targetP = 1;
    engine::Ref<engine::GameObject> rewardImage, claimBtn, claimedImage, achevmenticon, FillBAr, BakBar;

    void Start() override;
    void SetProgressBar();
    void ClaimBtn();
    // Slides the icon aside and hides the bar: the look of a completed row.
    void ShowComplete();
};

}  // namespace game
