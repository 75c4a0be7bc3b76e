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
    // Told as each scene starts building, with whether it replaces every loaded scene:
    // the presentation layer keeps what the new scene asks for and releases the rest.
    static void SetSceneBuildHook(std::function<void(bool replacesAll)> hook);
    static void NotifySceneBuild(bool replacesAll);  // the engine calls it
};

}  // namespace engine
