/*
 * Runs the makeup scene: category grids, a two-page strip and painting tasks over the girl's face.
 * A colour click arrives through FemaleController, which stores the number and then calls
 * LipsTick_Work or Shades_Work; these read it back and hand over to StartTask. The wiped methods
 * count pieces until the area is done and then copy the new look to its dummy. Each area has its
 * own mask and counter, which must be reset together, or the count no longer matches the pieces
 * left to wipe.
 */
#include "makeup/female_make_obj.h"

#include "core/char_selection_obj.h"
#include "core/eye_blink_boy.h"
#include "core/game_manager.h"
#include "core/level_keys.h"
#include "core/sound_manager_obj.h"
#include "core/video_lock_pass.h"
#include "dressup/female_controller.h"
#include "makeup/make_up_drag.h"
#include "platform/engine/tween.h"
#include "platform/present/ui/ui_tweens.h"

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Tween;

namespace {

void SetActive(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.Get()) o->SetActive(on);
}

void ScaleNow(const Ref<GameObject>& g, float s) {
    if (GameObject* o = g.Get()) o->transform().SetLocalScale({s, s, s});
}

// Changes the sprite only; an empty dummy or a bad index leaves the old look in place.
void ShowOnDummy(const Ref<present::SpriteRenderer>& dummy, const ItemList& list, int i, const char* what) {
    present::SpriteRenderer* d = dummy.Get();
    const present::Sprite* s = PickSprite(list, i, what);
    if (d && s) d->sprite = *s;
}

const FemaleController* Look() { return FemaleController::instance.Get(); }

}  // namespace

// The figure is shown here and not in Start because Start looks up CloseEye by name, and the
// girl's own controller finds her parts among active objects.
void FemaleMakeObj::Awake() {
    instance = this;
    const int chosen = CharSelectionObj::record.SelectedChar;
    if (ValidIndex(chosen, AllChrctrs.size(), "girl")) SetActive(AllChrctrs[size_t(chosen)], true);
    SetActive(FemaleParent, true);
}

void FemaleMakeObj::Start() {
    counter = SoundCount = shadescounter = BlushOncounter = 0;
    closeEye = GameObject::Find("CloseEye");
    levels::Raise(levels::kFemale, 2);
    if (GameObject* arrow = NextObj1.Get()) Tween::Scale(arrow, 1.f, kArrowTime).Delay(kNextDelay);
    const GameManager& gm = GameManager::Instance();
    if (const FemaleController* look = Look()) {
        // The dummies begin with the stored look, so the first task has the right old look to
        // paint over. Areas still at -1 keep the sprite they came with.
        if (gm.LipsSp != -1) ShowOnDummy(DumLips, look->Lips, gm.LipsSp, "lips");
        if (gm.EyeShadeSp != -1) ShowOnDummy(DumShade, look->CloseEyeSps, gm.EyeShadeSp, "closed lids");
        if (gm.BlushOnSp != -1) ShowOnDummy(DumBlushOne, look->BlushOns, gm.BlushOnSp, "blush");
    }
    video_lock::RunPass(On_Video_Lock);
    // Counting from 0, three valid choices in this scene bring the stars to the limit of 3 set in
    // FemaleController.
    GameManager::Instance().StarCalculated = 0;
}

void FemaleMakeObj::HideIndicators() {
    SetActive(LipsIndi, false);
    SetActive(EyeIndi, false);
}

void FemaleMakeObj::HideTools() {
    if (GameObject* tools = DraggableObjs.Get())
        for (engine::Transform* t : tools->transform().children()) t->gameObject().SetActive(false);
}

// The scale is set on hidden grids: 1 when browsing, so that the next opening grows from 1, and
// 0.95 when a painting task begins.
void FemaleMakeObj::CloseGrids(float scale) {
    for (const Ref<GameObject>& g : AllGrids) {
        SetActive(g, false);
        ScaleNow(g, scale);
    }
}

// Lids off means eyes open. The blink is added only when there is none, since this runs on every
// click on a category other than eye shade and would otherwise stack components.
void FemaleMakeObj::OpenEyes() {
    GameObject* eyes = closeEye.Get();
    if (!eyes) return;
    if (auto* sr = eyes->GetComponent<present::SpriteRenderer>()) sr->SetEnabled(false);
    if (!eyes->GetComponent<EyeBlinkBoy>()) eyes->AddComponent<EyeBlinkBoy>();
}

void FemaleMakeObj::CloseEyes() {
    GameObject* eyes = closeEye.Get();
    if (!eyes) return;
    if (auto* blink = eyes->GetComponent<EyeBlinkBoy>()) GameObject::Destroy(blink);
    if (auto* sr = eyes->GetComponent<present::SpriteRenderer>()) sr->SetEnabled(true);
}

// Clicking any category ends what was on screen: tools and grids are hidden before the chosen grid
// opens. A bad number returns first and leaves the screen as it was.
void FemaleMakeObj::MainGrid_Click(int i) {
    if (!ValidIndex(i, AllGrids.size(), "makeup category")) return;
    HideIndicators();
    Soundfunc();
    SoundManagerObj::PlayClick();
    HideTools();
    CloseGrids(1);
    if (GameObject* grid = AllGrids[size_t(i)].Get()) {
        grid->SetActive(true);
        Tween::Scale(grid, kGridOpenScale, kGridOpenTime);
    }
    if (i != kEyeShadeGrid) {
        SetActive(EyeShadeWork, false);
        OpenEyes();
        return;
    }
    const int shade = GameManager::Instance().EyeShadeSp;
    // Brings the dummy up to the stored shade before the pieces return. If shade 4 was chosen over
    // shade 1 and left half painted, the dummy still holds 1; now it takes 4, so the lids show 4
    // with or without pieces.
    if (shade != -1)
        if (const FemaleController* look = Look()) ShowOnDummy(DumShade, look->CloseEyeSps, shade, "closed lids");
    for (const Ref<GameObject>& piece : ShadeMask) SetActive(piece, true);
    shadescounter = 0;
    SetActive(EyeShadeWork, true);
    CloseEyes();
}

// Shared start of the three tasks; `count` is the area's own counter, reset along with its pieces.
// Closing the grids means a category must be clicked again to choose another colour. A null `look`
// leaves the tool's sprite alone, and MakeUpDrag is added only once however often the task
// restarts.
void FemaleMakeObj::StartTask(std::vector<Ref<GameObject>>& pieces, int& count, GameObject* tool,
                              const present::Sprite* look) {
    for (const Ref<GameObject>& piece : pieces) SetActive(piece, true);
    count = 0;
    CloseGrids(kGridPaintingScale);
    if (!tool) return;
    if (look)
        if (auto* sr = tool->GetComponent<present::SpriteRenderer>()) sr->sprite = *look;
    tool->SetActive(true);
    if (!tool->GetComponent<MakeUpDrag>()) tool->AddComponent<MakeUpDrag>();
}

void FemaleMakeObj::LipsTick_Work() {
    const int lips = GameManager::Instance().LipsSp;
    // Checked before StartTask, so a colour with no lipstick sprite leaves the pieces, counter and
    // grids untouched.
    if (!ValidIndex(lips, Lipsticks_Sp.size(), "lipstick")) return;
    StartTask(LipsMask, counter, Lipstick.Get(), PickSprite(Lipsticks_Sp, lips, "lipstick"));
}

void FemaleMakeObj::Shades_Work() {
    const int shade = GameManager::Instance().EyeShadeSp;
    if (!ValidIndex(shade, EyeShade_Sp.size(), "shade brush")) return;
    StartTask(ShadeMask, shadescounter, EyeShade.Get(), PickSprite(EyeShade_Sp, shade, "shade brush"));
}

void FemaleMakeObj::BlushOn_Work() { StartTask(BlushOnMask, BlushOncounter, BlushOn.Get(), nullptr); }

void FemaleMakeObj::Soundfunc() {
    if (++SoundCount == 3) {
        SoundCount = 0;
        SoundManagerObj::PlayCompletion();
    }
}

// `totalnum` has to equal the number of pieces StartTask showed. With 5 pieces, calls 1 to 4 only
// count; the fifth sets the counter back to 0 and gives the dummy the stored lips. Until then the
// dummy must keep the old look, as it is what shows under the unwiped pieces.
void FemaleMakeObj::LipsWiped(int totalnum) {
    if (++counter != totalnum) return;
    counter = 0;
    if (const FemaleController* look = Look()) ShowOnDummy(DumLips, look->Lips, GameManager::Instance().LipsSp, "lips");
    SoundManagerObj::PlayCompletion();
}

void FemaleMakeObj::ShadeWiped(int totalnum) {
    if (++shadescounter != totalnum) return;
    shadescounter = 0;
    if (const FemaleController* look = Look())
        ShowOnDummy(DumShade, look->CloseEyeSps, GameManager::Instance().EyeShadeSp, "closed lids");
    SoundManagerObj::PlayCompletion();
}

void FemaleMakeObj::BlushWiped(int totalnum) {
    if (++BlushOncounter != totalnum) return;
    BlushOncounter = 0;
    if (const FemaleController* look = Look())
        ShowOnDummy(DumBlushOne, look->BlushOns, GameManager::Instance().BlushOnSp, "blush");
    // A white tint lets the new blush show in its own colours, whatever tint the dummy had before.
    if (present::SpriteRenderer* d = DumBlushOne.Get()) d->color = engine::Color::white();
    SoundManagerObj::PlayCompletion();
}

// Scaling this arrow to 0 at once takes it away while the strip is still moving, and the back
// arrow grows in its place. Open grids and tools are cleared because they belong to a category on
// the page being left.
void FemaleMakeObj::NextObj1_Click() {
    if (present::RectTransform* strip = _Container.Get()) present::TweenAnchoredX(*strip, kPageTwoX, kPageTime);
    if (GameObject* back = NextObj2.Get()) Tween::Scale(back, 1.f, kArrowTime);
    ScaleNow(NextObj1, 0);
    if (GameObject* next = NextBtn.Get()) Tween::Scale(next, 1.f, kArrowTime).Delay(kNextDelay);
    HideIndicators();
    SoundManagerObj::PlayClick();
    HideTools();
    CloseGrids(1);
    SetActive(AdsPreStatic, true);
}

// Mirrors NextObj1_Click, but the forward arrow returns without the 5 s wait it has at scene
// start. NextBtn and AdsPreStatic are left as they are.
void FemaleMakeObj::NextObj2_Click() {
    if (present::RectTransform* strip = _Container.Get()) present::TweenAnchoredX(*strip, kPageOneX, kPageTime);
    ScaleNow(NextObj2, 0);
    if (GameObject* forward = NextObj1.Get()) Tween::Scale(forward, 1.f, kArrowTime);
    HideIndicators();
    SoundManagerObj::PlayClick();
    HideTools();
    CloseGrids(1);
}

}  // namespace game
