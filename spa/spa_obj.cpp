/*
 * Leads the player through a row of buttons unlocked one at a time, all sharing one fill bar.
 * BtnClick opens a tool that is then dragged by hand, while the fruit and the steamer run by
 * themselves on a timed fill. A finished step calls ContainMove, which empties the bar and unlocks
 * the next button; the steamer instead ends the level through FinishSteamer. Tween callbacks hold
 * a Ref to the controller and check it before use.
 */
#include "spa/spa_obj.h"

#include <algorithm>

#include "core/char_selection_obj.h"
#include "core/eye_blink_boy.h"
#include "core/game_manager.h"
#include "core/level_keys.h"
#include "core/sound_manager_obj.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/present/particle_system.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/ui/event_system.h"
#include "platform/present/ui/ui_tweens.h"
#include "spa/mark_layer.h"
#include "spa/tool_jump.h"

namespace game {

using engine::GameObject;
using engine::Tween;
using present::TweenAnchoredX;
using present::TweenFill;

void SpaObj::Awake() {
    RegisterInstance();
    const int chosen = CharSelectionObj::record.SelectedChar;
    if (chosen >= 0 && size_t(chosen) < AllChrctrs.size())
        if (GameObject* figure = AllChrctrs[size_t(chosen)].Get()) figure->SetActive(true);
}

void SpaObj::Start() {
    // The same index later picks the slices in FruitsClick, so FruitsPlate and FruitsFace must
    // list the fruits in the same order.
    FruitsNum = engine::Random::Range(0, int(FruitsPlate.size()));
    if (size_t(FruitsNum) < FruitsPlate.size())
        if (GameObject* plate = FruitsPlate[size_t(FruitsNum)].Get()) plate->SetActive(true);
    SoundCount = 0;
    GameManager::Instance().StarCalculated = 3;
}

// Finds the button through the event system's selection, turns it off so that a second press
// cannot start the step again, and removes the ToolJump that ActivateButton gave it. CurrObj keeps
// the object for FinishSteamer. The result is null when nothing is selected or the object has no
// Button.
present::Button* SpaObj::TakePressedButton() {
    CurrObj = present::EventSystem::currentSelectedGameObject();
    GameObject* pressed = CurrObj.Get();
    if (!pressed) return nullptr;
    auto* button = pressed->GetComponent<present::Button>();
    if (button) button->interactable = false;
    for (ToolJump* bob : pressed->GetComponents<ToolJump>()) GameObject::Destroy(bob);
    return button;
}

void SpaObj::BtnClick(int i) {
    TakePressedButton();
    if (i < 0 || size_t(i) >= AllObjs.size()) return;
    obb = AllObjs[size_t(i)];
    GameObject* tool = obb.Get();
    if (!tool) return;
    tool->SetActive(true);
    Tween::Scale(tool, kToolScale, kToolScaleTime);
    // The tool is held as a Ref and looked up again after the delay, in case it is gone by then.
    engine::Ref<GameObject> opened = tool;
    Invoke(
        [this, opened] {
            if (GameObject* t = opened.Get()) AddDrag(*t);
        },
        kGrabDelay);
}

void SpaObj::FruitsClick() {
    if (GameObject* bar = BarObj.Get()) bar->SetActive(true);
    CloseEyes();
    TakePressedButton();
    if (size_t(FruitsNum) < FruitsFace.size())
        if (GameObject* slices = FruitsFace[size_t(FruitsNum)].Get()) {
            slices->SetActive(true);
            Tween::LocalJump(slices, slices->transform().localPosition(), kFruitJump, 1, kFruitJumpTime);
        }
    if (auto* clock = ClockSound.Get()) clock->Play();
    present::Image* bar = FillBar.Get();
    if (!bar) return;
    engine::Ref<SpaObj> self = this;
    // The fill tween is also the step's timer: the slices, the clock sound and the move to the
    // next button all wait for its completion, so the step needs a FillBar to end.
    TweenFill(*bar, 1, kFruitTime).Ease(engine::Ease::Linear).OnComplete([self] {
        SpaObj* spa = self.Get();
        if (!spa) return;
        if (GameObject* circles = spa->DarkCircles.Get()) circles->SetActive(false);
        if (size_t(spa->FruitsNum) < spa->FruitsFace.size())
            if (GameObject* slices = spa->FruitsFace[size_t(spa->FruitsNum)].Get()) slices->SetActive(false);
        if (auto* clock = spa->ClockSound.Get()) clock->Stop();
        spa->ContainMove();
        spa->ReopenEyes();
        SoundManagerObj::PlayCompletion();
    });
}

void SpaObj::SteamerClick() {
    CloseEyes();
    present::Button* button = TakePressedButton();
    if (button && button->transform().childCount() > 0)
        if (auto* steam = button->transform().GetChild(0)->gameObject().GetComponent<present::ParticleSystem>())
            steam->Play();
    if (button)
        if (auto* rect = button->GetComponent<present::RectTransform>())
            TweenAnchoredX(*rect, kSteamShakeX, kSteamShakeTime).Loops(kSteamShakes, engine::LoopType::Restart);
    if (auto* sound = SteamerSound.Get()) sound->Play();
    if (GameObject* drops = WaterDrops.Get())
        for (engine::Transform* drop : drops->transform().children())
            if (auto* sr = drop->gameObject().GetComponent<present::SpriteRenderer>())
                present::TweenAlpha(*sr, 0, kDropFadeTime);
    present::Image* bar = FillBar.Get();
    if (!bar) return;
    engine::Ref<SpaObj> self = this;
    // As with the fruit, the end of the step hangs on the bar's fill.
    TweenFill(*bar, 1, kSteamTime).Ease(engine::Ease::Linear).OnComplete([self] {
        if (SpaObj* spa = self.Get()) spa->FinishSteamer();
    });
}

// Reaches the steam through CurrObj, which TakePressedButton stored at the press. ContainMove is
// not called here, so BtnCount stays as it is and no further button is unlocked.
void SpaObj::FinishSteamer() {
    if (GameObject* pressed = CurrObj.Get(); pressed && pressed->transform().childCount() > 0)
        if (auto* steam = pressed->transform().GetChild(0)->gameObject().GetComponent<present::ParticleSystem>())
            steam->Stop();
    ReopenEyes();
    if (auto* sound = SteamerSound.Get()) sound->Stop();
    SoundManagerObj::PlayCompletion();
    engine::Log::Line("Done");
    allDone_ = true;
    levels::Raise(LevelKey(), 1);
    if (GameObject* next = NextBtn.Get()) Tween::Scale(next, 1, kNextScaleTime);
}

// BtnCount counts finished steps and is also the index of the next button. If a page held 4
// buttons, counts 1 to 3 would unlock theirs at once, and count 4 would first slide the strip by
// one page width.
void SpaObj::ContainMove() {
    if (present::Image* bar = FillBar.Get()) TweenFill(*bar, 0, kBarResetTime);
    ++BtnCount;
    if (GameObject* bar = BarObj.Get()) bar->SetActive(false);
    if (BtnCount % kButtonsPerPage != 0) {
        ActivateButton(BtnCount);
        return;
    }
    present::RectTransform* strip = Container_.Get();
    if (!strip) return;
    engine::Ref<SpaObj> self = this;
    // The index is copied, so the callback unlocks the button meant at this moment whatever
    // BtnCount is when the slide ends.
    const int next = BtnCount;
    TweenAnchoredX(*strip, strip->anchoredPosition.x - kPageWidth, kSlideTime).OnComplete([self, next] {
        if (SpaObj* spa = self.Get()) spa->ActivateButton(next);
    });
}

// An index outside the list, or an empty entry, is ignored. The ToolJump added here stays until
// the button is pressed.
void SpaObj::ActivateButton(int index) {
    if (index < 0 || size_t(index) >= AllButtons.size()) return;
    present::Button* button = AllButtons[size_t(index)].Get();
    if (!button) return;
    button->interactable = true;
    button->gameObject().AddComponent<ToolJump>();
}

void SpaObj::Soundfunc() {
    // The third, sixth and ninth calls play the effect, as the count starts again from 0 each
    // time.
    if (++SoundCount < 3) return;
    SoundCount = 0;
    SoundManagerObj::PlayCompletion();
}

GameObject* SpaObj::CloseEyeObject() {
    // Found by name once and then kept; while there is no such object, each call searches again.
    if (!closeEye_) closeEye_ = GameObject::Find("CloseEye");
    return closeEye_.Get();
}

void SpaObj::CloseEyes() {
    GameObject* eye = CloseEyeObject();
    if (!eye) return;
    // ReopenEyes adds a blink on each call without looking for an earlier one, so all that are
    // present are removed.
    for (EyeBlinkBoy* blink : eye->GetComponents<EyeBlinkBoy>()) GameObject::Destroy(blink);
    if (auto* sr = eye->GetComponent<present::SpriteRenderer>()) sr->SetEnabled(true);
}

void SpaObj::ReopenEyes() {
    GameObject* eye = CloseEyeObject();
    if (!eye) return;
    if (auto* sr = eye->GetComponent<present::SpriteRenderer>()) sr->SetEnabled(false);
    eye->AddComponent<EyeBlinkBoy>();
}

// Without a bar this reads 0, so the soap and the mask brush do not count as complete on release.
float SpaObj::Fill() const {
    const present::Image* bar = FillBar.Get();
    return bar ? bar->fillAmount : 0;
}

void SpaObj::AddFill(float amount) {
    // Clamping makes a full bar exactly 1, which the tests against 1 rely on: 0.966 plus 0.042
    // gives 1, not 1.008.
    if (present::Image* bar = FillBar.Get()) bar->fillAmount = std::clamp(bar->fillAmount + amount, 0.f, 1.f);
}

// Null when there is no MaskPlace or it has no layer, so callers check the result first.
MarkLayer* SpaObj::Marks() const {
    const GameObject* place = MaskPlace.Get();
    return place ? place->GetComponent<MarkLayer>() : nullptr;
}

}  // namespace game
