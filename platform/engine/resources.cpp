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

namespace {
std::function<void(bool)>& sceneBuildHook() {
    static std::function<void(bool)> hook;
    return hook;
}
}  // namespace

void Resources::SetSceneBuildHook(std::function<void(bool replacesAll)> hook) { sceneBuildHook() = std::move(hook); }

void Resources::NotifySceneBuild(bool replacesAll) {
    if (sceneBuildHook()) sceneBuildHook()(replacesAll);
}

}  // namespace engine
