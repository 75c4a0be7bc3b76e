// The tap handler of "LoadingScene": for the first 2 s the screen cannot be skipped
// (the panel's button starts non-interactable); then Wit hides the indicator, shows
// the tap prompt and arms the button, whose Click opens the scene named in
// GameManager::SceneNameLoading in the background and brings the banner back.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace game {

class GifLoading : public engine::Component {
public:
    static constexpr float kTapLock = 2.f;

    engine::Ref<engine::GameObject> LoadinObj;  // loading indicator
    engine::Ref<engine::GameObject> TApToText;  // tap-to-continue prompt
    engine::Ref<engine::GameObject> PAnel;      // carries the button the player taps

    void Start() override;
    void Wit();
    void Click();

private:
    bool loading_ = false;  // a second tap while the scene loads is ignored
};

}  // namespace game
