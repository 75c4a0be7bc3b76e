// The video-lock pass every item scene runs at start (makeup, both dress-ups, stage
// decoration). A lock overlay lies over one item button (its parent); the overlay's
// object name is its preference key, and 1 under that key means the item was unlocked
// by a rewarded video.
//
//   1. First run on the device ("FirstTime" reads 0): write 1 to "FirstTime", then 0
//      under the name of every overlay of this scene. Only the first item scene ever
//      started does this; the other scenes' keys are never reset.
//   2. Every overlay, in list order, whose key reads 1 is hidden and its parent's
//      button made interactable. The others stay as the scene set them.
//
//   void MakeUpObj::Start() { video_lock::RunPass(On_Video_Lock); ... }
#pragma once

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace game {

namespace video_lock {

inline constexpr const char* kFirstTime = "FirstTime";

// Empty entries of the list are skipped.
void RunPass(const std::vector<engine::Ref<engine::GameObject>>& On_Video_Lock);

}  // namespace video_lock

}  // namespace game
