// The builders of the scene-flow scenes (internal to scenes/): one file each, called by
// RegisterFlowScenes. Build indices follow the game's scene list.
#pragma once

#include "platform/engine/scene.h"

namespace scenes::flow {

inline constexpr int kSplash = 0;
inline constexpr int kMainMenu = 1;
inline constexpr int kLoading = 2;
inline constexpr int kCharacterSelection = 3;
inline constexpr int kFemaleHub = 4;
inline constexpr int kMaleHub = 5;
inline constexpr int kFemaleSpa = 6;
inline constexpr int kMaleSpa = 7;
inline constexpr int kFemaleMakeUp = 8;
inline constexpr int kFemaleDressUp = 9;
inline constexpr int kMaleDressUp = 10;
inline constexpr int kStageDecor = 11;
inline constexpr int kFinalScene = 12;
inline constexpr int kLoadingDemo = 40;  // a demo of the loading screen, not in the game's chain

void BuildSplash(engine::Scene& scene);
void BuildMainMenu(engine::Scene& scene);
void BuildLoadingScene(engine::Scene& scene);
void BuildLoadingDemo(engine::Scene& scene);
void BuildCharacterSelection(engine::Scene& scene);
void BuildFemaleHub(engine::Scene& scene);
void BuildMaleHub(engine::Scene& scene);
// The activity scenes that other parts of the game have not built yet: a title, the
// chosen character and a working Next button. Registered only under names nobody has
// registered, so a real scene always wins whatever the registration order.
void RegisterStandIns();

}  // namespace scenes::flow
