#include "platform/engine/resources.h"

namespace engine {
namespace {
std::function<void()>& unloadHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    if (unloadHook()) unloadHook()();
    op->progress = 1;
    op->isDone = true;
    return op;
}

void Resources::SetUnloadHook(std::function<void()> hook) { unloadHook() = std::move(hook); }

}  // namespace engine
