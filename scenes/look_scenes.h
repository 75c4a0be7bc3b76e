// The girl's makeup ("4.FemaleMakeUp") and the two wardrobes ("5.FemaleDressUp",
// "5.MaleDressUp"), replacing the flow's stand-ins of those names.
#pragma once

#include "platform/engine/scene.h"

namespace scenes {

void RegisterLookScenes();
void BuildDressUpScene(engine::Scene& scene, bool male);
void BuildMakeUpScene(engine::Scene& scene);

}  // namespace scenes
