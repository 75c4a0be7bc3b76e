// The stage ("6.StageDecor") and the final scene ("7.FinalScene"), replacing the
// flow's stand-ins of those names.
#pragma once

#include "platform/engine/scene.h"

namespace scenes {

void RegisterStageScenes();
void BuildStageScene(engine::Scene& scene);
void BuildFinalScene(engine::Scene& scene);

}  // namespace scenes
