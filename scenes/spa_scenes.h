// Registers the girl's and the boy's spa ("3.FemaleSPA", "3.MaleSPA"), replacing the
// flow's stand-ins of those names.
#pragma once

#include "platform/engine/scene.h"

namespace scenes {

void RegisterSpaScenes();

// The spa scene of either character (spa_scene_builder.cpp): the figure chosen in
// character selection large at the centre, the tool strip at the bottom, the stage
// bar at the top, Next at the bottom right.
void BuildSpaScene(engine::Scene& scene, bool male);

}  // namespace scenes
