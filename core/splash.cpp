/*
 * Starts analytics first, then schedules the one timed call that leaves the splash scene.
 */
#include "core/splash.h"
#include "core/scene_names.h"

#include "analytics/analytics.h"
#include "platform/engine/scene_manager.h"

namespace game {

void Splash::Start() {
    analytics::StartServices();
    Invoke([this] { NextScene(); }, kDelay);
}

void Splash::NextScene() { engine::SceneManager::LoadSceneAsync(SceneName::MainMenu); }

}  // namespace game
