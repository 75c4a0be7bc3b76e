// Asset housekeeping between scenes.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/scene_manager.h"

namespace engine {

// Asset housekeeping. Releasing unused assets is a hook the presentation layer fills;
// until then it completes at once.
class Resources {
public:
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    static void SetUnloadHook(std::function<void()> hook);
};

}  // namespace engine
