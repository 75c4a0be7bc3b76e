#include "scenes/scene_registry.h"

#include "achievements/achievement_manager.h"
#include "achievements/global_constant.h"
#include "core/char_selection_obj.h"
#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "stage/award_obj.h"
#include "platform/services/ads/sdk_runner.h"
#include "platform/services/analytics_service.h"

#include "scenes/demo_scene.h"
#include "scenes/dev_scenes.h"
#include "scenes/flow_scenes.h"
#include "scenes/look_scenes.h"
#include "scenes/spa_scenes.h"
#include "scenes/stage_scenes.h"

using namespace game;

namespace scenes {

void RegisterGameScenes() {
    RegisterFlowScenes();
    RegisterSpaScenes();
    RegisterLookScenes();
    RegisterStageScenes();
    RegisterDevScenes();
    RegisterDemoScene();
}

void ResetGameState() {
    GameManager::ResetForTests();
    CharSelectionObj::ResetForTests();
    // The ad SDKs and the analytics service start afresh with the app.
    services::ads::ResetSimulatedSdks();
    services::Analytics::Reset();
    game::AchievementManager::ResetForTests();
    game::GlobalConstant::notificationCount = 0;
    game::AwardObj::ResetForTests();
}

std::vector<std::string> GameSceneNames() {
    engine::Engine probe;  // a world of its own, so only the game's registrations are in it
    RegisterGameScenes();
    return engine::SceneManager::RegisteredNames();
}

}  // namespace scenes
