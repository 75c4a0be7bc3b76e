/*
 * Runs the wardrobe scene: Start shows the chosen figure and sets the scene's progress, and
 * MainGrid_Click then keeps at most one category grid open. The two subclasses differ in their
 * level key, level number and the parent that FigureParent returns. Scene references may be empty,
 * and each is tested before use.
 */
#include "dressup/dress_up_obj.h"

#include "core/char_selection_obj.h"
#include "core/game_manager.h"
#include "core/level_keys.h"
#include "core/sound_manager_obj.h"
#include "core/video_lock_pass.h"
#include "dressup/item_sprite.h"
#include "platform/engine/tween.h"
#include "platform/present/ui/ui_tweens.h"

namespace game {

using engine::GameObject;

FemaleDressUpObj::FemaleDressUpObj() : DressUpObj(levels::kFemale, 3) {}
MaleDressUpObj::MaleDressUpObj() : DressUpObj(levels::kMale, 2) {}

void DressUpObj::Start() {
    GameManager::Instance().StarCalculated = 1;
    if (present::RectTransform* strip = Sidebbtns.Get())
        present::TweenAnchoredX(*strip, 0, kSlideTime).Ease(engine::Ease::OutBack);
    const int chosen = CharSelectionObj::record.SelectedChar;
    // A bad character number is logged and no figure is shown, but the rest of Start still runs.
    if (ValidIndex(chosen, AllChrctrs.size(), "character"))
        if (GameObject* figure = AllChrctrs[size_t(chosen)].Get()) figure->SetActive(true);
    if (GameObject* parent = FigureParent()) parent->SetActive(true);
    if (GameObject* next = NextBtn.Get()) engine::Tween::Scale(next, 1.f, kNextTime).Delay(kNextDelay);
    levels::Raise(levelKey_, level_);
    video_lock::RunPass(On_Video_Lock);
}

void DressUpObj::MainGrid_Click(int i) {
    if (!ValidIndex(i, AllGrids.size(), "wardrobe category")) return;
    SoundManagerObj::PlayClick();
    // Closing includes the clicked grid, so one left at 1.1 by an earlier click grows from 1
    // again.
    for (const engine::Ref<GameObject>& g : AllGrids)
        if (GameObject* grid = g.Get()) {
            grid->SetActive(false);
            grid->transform().SetLocalScale({1, 1, 1});
        }
    if (GameObject* grid = AllGrids[size_t(i)].Get()) {
        grid->SetActive(true);
        engine::Tween::Scale(grid, kGridOpenScale, kGridOpenTime);
    }
}

}  // namespace game
