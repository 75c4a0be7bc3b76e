#include "scenes/scene_registry.h"

#include <algorithm>

#include "achievements/achievement_manager.h"
#include "achievements/global_constant.h"
#include "core/char_selection_obj.h"
#include "core/game_manager.h"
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
namespace {
std::vector<std::string>& gameNames() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void RegisterGameScenes() {
    const std::vector<std::string> before = engine::SceneManager::RegisteredNames();
    RegisterFlowScenes();
    RegisterSpaScenes();
    RegisterLookScenes();
    RegisterStageScenes();
    RegisterDevScenes();
    RegisterDemoScene();
    // Whatever these calls added is the game's; later calls only register them again.
    std::vector<std::string>& names = gameNames();
    for (std::string& name : engine::SceneManager::RegisteredNames())
        if (std::find(before.begin(), before.end(), name) == before.end()) names.push_back(std::move(name));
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

const std::vector<std::string>& GameSceneNames() { return gameNames(); }

}  // namespace scenes
