#include "core/splash.h"

#include "analytics/analytics.h"
#include "platform/engine/scene_manager.h"

void Splash::Start() {
    analytics::StartServices();
    Invoke([this] { NextScene(); }, kDelay);
}

void Splash::NextScene() { engine::SceneManager::LoadSceneAsync("0.Mainmenu"); }
