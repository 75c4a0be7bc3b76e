// A loading screen. Normal mode: loads the target scene in the background with its
// activation held back while a bar and a percentage fill, then offers a tap to
// continue and continues by itself 10 s later. Cross-promotion mode: only hides the
// banner and leaves the screen to the promotion panel.
//
// The bar follows its own pace, not the load's: every 0.022 s of real time it gains
// (load progress / 90), at most 0.01, so it takes at least 100 steps to fill; then
// 3 s of real time pass before the button and the prompt come. The 10-s wait is in
// game time and stands still while the time scale is 0.
//
// Continuing (the button, bound by the scene to LoadNextScene, or the 10-s wait)
// shows the banner if the ad settings ask for it, lets the loaded scene replace this
// one and releases the assets no loaded scene uses.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/text.h"

namespace game {

enum class SceneUnlocking { FromSceneString = 0, FromSceneIndex = 1 };

class LoadingHandeler : public engine::Component {
public:
    static constexpr float kStep = 0.022f;        // real seconds per bar step
    static constexpr float kPace = 90;            // the bar gains progress / kPace per step
    static constexpr float kFullPause = 3;        // real seconds between a full bar and the prompt
    static constexpr float kAutoContinue = 10;    // game seconds between the prompt and continuing

    bool IsForCrossPromotion = false;
    SceneUnlocking sceneUnloking = SceneUnlocking::FromSceneIndex;
    int sceneIndex = 0;
    std::string sceneName;
    engine::Ref<present::Image> slider;      // filled image, 0..1
    engine::Ref<present::Text> sliderText;   // "45%"
    engine::Ref<engine::GameObject> loadingIndicator;
    engine::Ref<engine::GameObject> tapPrompt;
    engine::Ref<present::Button> loadingButton;  // set at start: the button on this object
    std::shared_ptr<engine::AsyncOperation> sceneToLoad;  // set at start

    void Start() override;
    void LoadNextScene();
    void CallToNextScene();

private:
    engine::Task Preload();
    engine::Task CleanUp();
};

}  // namespace game
