/*
 * Drives a loading screen from one main coroutine: Start resets the widgets, then Preload begins
 * the load, fills the bar, arms the button and finally continues by itself. The tap and the
 * timeout both end in LoadNextScene, whose CleanUp coroutine lets the held scene in. The two
 * coroutines share sceneToLoad, which Preload sets before its first wait.
 */
#include "core/loading_handeler.h"

#include <algorithm>
#include <string>

#include "ads/assign_ad_ids.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace game {

void LoadingHandeler::Start() {
    AssignAdIds::HideBannerIfAny();
    if (!IsForCrossPromotion) {
        if (auto* bar = slider.Get()) bar->fillAmount = 0;
        loadingButton = GetComponent<present::Button>();
        if (auto* button = loadingButton.Get()) button->interactable = false;
    }
    StartCoroutine(Preload(), "LoadingHandeler.Preload");
}

engine::Task LoadingHandeler::Preload() {
    if (IsForCrossPromotion) co_return;
    sceneToLoad = sceneUnloking == SceneUnlocking::FromSceneIndex ? engine::SceneManager::LoadSceneAsync(sceneIndex)
                                                                  : engine::SceneManager::LoadSceneAsync(sceneName);
    // Held back until CleanUp sets it to true; otherwise the new scene could replace this one
    // while the bar is still filling.
    sceneToLoad->allowSceneActivation = false;

    // Without a bar the loop is skipped and only the fixed pause delays the prompt.
    auto* bar = slider.Get();
    while (bar && bar->fillAmount < 1) {
        // A progress of 0.45 adds 0.005 per step and 0.9 adds 0.01; at 0 the bar stands still and
        // the loop keeps waiting.
        bar->fillAmount = std::min(1.f, bar->fillAmount + sceneToLoad->progress / kPace);
        if (auto* text = sliderText.Get()) text->SetText(std::to_string(int(bar->fillAmount * 100)) + "%");
        co_await engine::WaitRealtime(kStep);
        // Resolved again because the image may have gone during the wait; null ends the loop.
        bar = slider.Get();
    }
    co_await engine::WaitRealtime(kFullPause);

    if (auto* button = loadingButton.Get()) button->interactable = true;
    if (auto* indicator = loadingIndicator.Get()) indicator->SetActive(false);
    if (auto* prompt = tapPrompt.Get()) prompt->SetActive(true);

    co_await engine::Wait(kAutoContinue);
    CallToNextScene();
}

void LoadingHandeler::LoadNextScene() {
    auto* hub = AssignAdIds::instance.Get();
    if (hub && hub->showBanner == ShowBannerEnum::showBanner) hub->ShowBanner();
    StartCoroutine(CleanUp(), "LoadingHandeler.CleanUp");
}

void LoadingHandeler::CallToNextScene() { LoadNextScene(); }

engine::Task LoadingHandeler::CleanUp() {
    // Memory is the engine's to manage: nothing to collect by hand before the switch.
    if (sceneToLoad) sceneToLoad->allowSceneActivation = true;
    auto release = engine::Resources::UnloadUnusedAssets();
    co_await *release;
}

}  // namespace game
