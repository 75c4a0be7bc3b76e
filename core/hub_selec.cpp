/*
 * Runs the start and layout steps the hubs share. A derived hub calls StartHub, and the callback
 * it passes comes back after a delay to call LayOut with a level and a strip position. Activity
 * clicks go through OpenActivity, which puts up the cover before the load begins.
 */
#include "core/hub_selec.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/tween.h"
#include "platform/present/ui/ui_tweens.h"
#include "platform/present/wobble.h"

namespace game {

void HubSelec::StartHub(bool logDraw, std::function<void()> layout) {
    prob = engine::Random::Range(0, 3);
    if (logDraw) engine::Log::Line(std::to_string(prob));
    if (prob == 1)
        if (auto* panel = RateUsPanel.Get()) panel->SetActive(true);
    Invoke(std::move(layout), kLayoutDelay);
}

void HubSelec::LayOut(int level, float x) {
    // Set ahead of the early return below, so laidOut() turns true even for a hub without buttons.
    laidOut_ = true;
    if (auto* strip = Container.Get())
        present::TweenAnchoredX(*strip, x, kSlideTime);
    // An empty list would also give the clamp below an upper bound of -1, under its lower bound,
    // which std::clamp does not allow.
    if (AllBtns.empty()) return;
    // The level keys never pass the last button; a stray larger value stops there.
    int last = std::clamp(level, 0, int(AllBtns.size()) - 1);
    if (auto* next = AllBtns[size_t(last)].Get()) {
        auto* wobble = next->gameObject().GetComponent<present::Wobble>();
        if (!wobble) wobble = next->gameObject().AddComponent<present::Wobble>();
        wobble->SetEnabled(true);
    }
    // With four buttons, level 2 unlocks indices 0 to 2 and wobbles index 2; level 9 stops at 3
    // and unlocks all four.
    for (int i = 0; i <= last; ++i) {
        auto* button = AllBtns[size_t(i)].Get();
        if (!button) continue;
        engine::Transform& t = button->transform();
        if (t.childCount() > 0) t.GetChild(t.childCount() - 1)->gameObject().SetActive(false);
        button->interactable = true;
    }
}

void HubSelec::OpenActivity(const char* scene) {
    if (auto* cover = LoadingPanel.Get()) cover->SetActive(true);
    engine::SceneManager::LoadSceneAsync(scene);
}

void HubSelec::ExtraClick() {
    if (auto* panel = ExtraPopPanel.Get()) panel->SetActive(true);
}

}  // namespace game
