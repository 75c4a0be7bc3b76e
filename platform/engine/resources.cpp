/*
 * Stores and runs two hooks held by the current engine; setting one again replaces it. Setting
 * needs a current engine, while running without one does nothing.
 */
#include "platform/engine/resources.h"

#include "platform/engine/engine.h"

namespace engine {

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    if (Engine::HasCurrent())
        if (auto& hook = Engine::Current().unloadHook()) hook();
    // The hook runs inside this call, so the caller receives an operation already finished.
    op->progress = 1;
    op->isDone = true;
    return op;
}

void Resources::SetUnloadHook(std::function<void()> hook) { Engine::Current().unloadHook() = std::move(hook); }

void Resources::SetSceneBuildHook(std::function<void(bool replacesAll)> hook) {
    Engine::Current().sceneBuildHook() = std::move(hook);
}

void Resources::NotifySceneBuild(bool replacesAll) {
    if (!Engine::HasCurrent()) return;
    if (auto& hook = Engine::Current().sceneBuildHook()) hook(replacesAll);
}

}  // namespace engine
