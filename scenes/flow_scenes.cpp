/*
 * Hands the scene manager a name, a build index and a builder function for each flow scene; the
 * builders are passed here, not called.
 */
#include "scenes/flow_scenes.h"
#include "core/scene_names.h"

#include "scenes/flow_builders.h"
#include "platform/engine/scene_manager.h"

namespace scenes {

// A scene's name, index and builder must stay matched on one line: swapping two builders would
// still compile, since they share one signature.
void RegisterFlowScenes() {
    using engine::SceneManager;
    SceneManager::Register(game::SceneName::Splash, flow::kSplash, flow::BuildSplash);
    SceneManager::Register(game::SceneName::MainMenu, flow::kMainMenu, flow::BuildMainMenu);
    SceneManager::Register(game::SceneName::Loading, flow::kLoading, flow::BuildLoadingScene);
    SceneManager::Register(game::SceneName::CharacterSelection, flow::kCharacterSelection, flow::BuildCharacterSelection);
    SceneManager::Register(game::SceneName::FemaleHub, flow::kFemaleHub, flow::BuildFemaleHub);
    SceneManager::Register(game::SceneName::MaleHub, flow::kMaleHub, flow::BuildMaleHub);
    SceneManager::Register(game::SceneName::LoadingDemo, flow::kLoadingDemo, flow::BuildLoadingDemo);
    flow::RegisterStandIns();
}

}  // namespace scenes
