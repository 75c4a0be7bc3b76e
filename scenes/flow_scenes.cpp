#include "scenes/flow_scenes.h"

#include "scenes/flow_builders.h"
#include "platform/engine/scene_manager.h"

namespace scenes {

void RegisterFlowScenes() {
    using engine::SceneManager;
    SceneManager::Register("splash LandScape", flow::kSplash, flow::BuildSplash);
    SceneManager::Register("0.Mainmenu", flow::kMainMenu, flow::BuildMainMenu);
    SceneManager::Register("LoadingScene", flow::kLoading, flow::BuildLoadingScene);
    SceneManager::Register("1.CharacterSelection", flow::kCharacterSelection, flow::BuildCharacterSelection);
    SceneManager::Register("2.FemaleSelection", flow::kFemaleHub, flow::BuildFemaleHub);
    SceneManager::Register("2.MaleSelection", flow::kMaleHub, flow::BuildMaleHub);
    SceneManager::Register("LoadingDemo", flow::kLoadingDemo, flow::BuildLoadingDemo);
    flow::RegisterStandIns();
}

}  // namespace scenes
