// One achievement of the list the panel shows: a counter kept in the preference store
// under `Key`, complete once it reaches `TargetProgress`.
#pragma once

#include <string>

#include "platform/present/texture_cache.h"

namespace game {

struct Achievement {
    std::string Key;
    std::string Name;
    std::string Description;
    present::Sprite IconIncomplete;
    present::Sprite IconComplete;
    int RewardPoints = 0;  // shown on the row only; nothing credits it
    float TargetProgress = 1;
};

}  // namespace game
