/*
 * Holds a loading screen for a fixed time, then lets one tap start the load of the scene named in
 * GameManager. The banner is hidden at the start and asked for again only once a load has begun.
 */
#include "core/gif_loading.h"

#include "ads/assign_ad_ids.h"
#include "core/game_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/ui/button.h"

namespace game {

void GifLoading::Start() {
    AssignAdIds::HideBannerIfAny();
    Invoke([this] { Wit(); }, kTapLock);
}

void GifLoading::Wit() {
    if (auto* indicator = LoadinObj.Get()) indicator->SetActive(false);
    if (auto* prompt = TApToText.Get()) prompt->SetActive(true);
    if (auto* panel = PAnel.Get())
        if (auto* button = panel->GetComponent<present::Button>()) button->interactable = true;
}

void GifLoading::Click() {
    if (loading_) return;
    const auto& next = GameManager::Instance().SceneNameLoading;
    if (!next) {
        engine::Log::Warn("Flow: LoadingScene tapped with no next scene set");
        return;
    }
    // Set only after a scene name was found, so a tap without one does not block a later tap.
    loading_ = true;
    engine::SceneManager::LoadSceneAsync(*next);
    AssignAdIds::ShowBannerIfAny();
}

}  // namespace game
