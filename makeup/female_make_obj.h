// The girl's makeup scene controller ("4.FemaleMakeUp"): the category strip of two
// pages, the item grids, and the three painting tasks (lips, eye shade, blush).
//
// A task starts when a colour is chosen (FemaleController stores it and shows it on
// the girl at once): every piece of that area is shown again, its counter is 0 and
// the tool waits beside the face, pulsing. Each piece the tool touches is wiped
// (deactivated, counted once); under the pieces still there the old look shows
// (the dummy), a wiped piece shows the new one (paint_mask.h). The last piece fixes
// the new look on the dummy and plays a completion effect; dragging on changes
// nothing until the next choice, and a new choice mid-task starts it over.
//
// Category 2 is eye shade: opening it shows the work area on the closed lids, closes
// the eyes and starts a half-done shade over; any other category opens the eyes again
// with one blink behaviour. Page two (lashes, lenses, earrings, necklaces) holds
// Next: it scales in 5 s after the page first opens.
#pragma once

#include <vector>

#include "dressup/item_sprite.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/ui/rect_transform.h"

namespace game {

class FemaleMakeObj : public engine::Component {
public:
    static inline engine::Ref<FemaleMakeObj> instance;

    static constexpr int kEyeShadeGrid = 2;
    static constexpr float kPageTwoX = -417, kPageOneX = 883.35f, kPageTime = 0.4f;
    static constexpr float kArrowTime = 0.2f, kNextDelay = 5, kGridOpenScale = 1.1f, kGridOpenTime = 0.25f;
    static constexpr float kGridPaintingScale = 0.95f;

    std::vector<engine::Ref<engine::GameObject>> AllGrids;
    engine::Ref<engine::GameObject> DraggableObjs;
    engine::Ref<engine::GameObject> closeEye;  // "CloseEye", found at start
    engine::Ref<engine::GameObject> Lipstick;
    ItemList Lipsticks_Sp;
    engine::Ref<present::SpriteRenderer> DumLips;
    std::vector<engine::Ref<engine::GameObject>> LipsMask;
    int counter = 0;
    engine::Ref<engine::GameObject> EyeShade;  // "EyeShadeObj"
    engine::Ref<engine::GameObject> EyeShadeWork;
    ItemList EyeShade_Sp;
    engine::Ref<present::SpriteRenderer> DumShade;
    std::vector<engine::Ref<engine::GameObject>> ShadeMask;
    int shadescounter = 0;
    engine::Ref<engine::GameObject> BlushOn;
    engine::Ref<present::SpriteRenderer> DumBlushOne;
    std::vector<engine::Ref<engine::GameObject>> BlushOnMask;
    int BlushOncounter = 0;
    std::vector<engine::Ref<engine::GameObject>> AllChrctrs;
    engine::Ref<engine::GameObject> FemaleParent;
    engine::Ref<engine::GameObject> NextBtn;
    int SoundCount = 0;
    engine::Ref<engine::GameObject> EyeIndi, LipsIndi;
    std::vector<engine::Ref<engine::GameObject>> On_Video_Lock;
    engine::Ref<present::RectTransform> _Container;
    engine::Ref<engine::GameObject> NextObj1, NextObj2;
    engine::Ref<engine::GameObject> AdsPreStatic;

    void Awake() override;
    void Start() override;

    void MainGrid_Click(int i);
    void LipsTick_Work();
    void Shades_Work();
    void BlushOn_Work();
    void Soundfunc();
    void NextObj1_Click();
    void NextObj2_Click();

    // A piece of an area was wiped; the area's task ends on its last piece.
    void LipsWiped(int totalnum);
    void ShadeWiped(int totalnum);
    void BlushWiped(int totalnum);

private:
    void HideIndicators();
    void HideTools();
    void CloseGrids(float scale);
    // Pieces shown, the counter 0, the tool shown with `look` and made draggable.
    void StartTask(std::vector<engine::Ref<engine::GameObject>>& pieces, int& count, engine::GameObject* tool,
                   const present::Sprite* look);
    void OpenEyes();
    void CloseEyes();
};

}  // namespace game
