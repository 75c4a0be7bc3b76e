/*
 * Dresses the girl from the item numbers kept in GameManager and changes them when an item button
 * is clicked. Start finds her parts and applies each stored number; after that the click handlers
 * pass through Choose, which checks the number, stores it, shows it and runs a follow-up.
 * GameManager is the shared state, so a look chosen in one scene is there for the next scene's
 * Start. Shirt and skirt depend on each other, and SkirtByShirtRule settles which of the two
 * shows.
 */
#include "dressup/female_controller.h"

#include "core/game_manager.h"
#include "core/sound_manager_obj.h"
#include "makeup/female_make_obj.h"
#include "platform/services/device.h"

namespace game {

// FemaleMakeObj reaches the item lists through this reference, already in its own Start, so it is
// set in Awake.
void FemaleController::Awake() { instance = this; }

void FemaleController::Start() {
    SoundCount = 0;
    // Must come before any ShowItem: an empty part reference makes ShowItem do nothing.
    FindParts();
    const GameManager& gm = GameManager::Instance();
    // -1 stands for no choice. Testing it here leaves the figure's own look in place and keeps
    // PickSprite from logging a bad index.
    if (gm.Leg_Mesh != -1) {
        ShowItem(LeftLeg_Mesh, PickSprite(Leftlegs, gm.Leg_Mesh, "left leg"));
        ShowItem(RightLeg_Mesh, PickSprite(RightLegs, gm.Leg_Mesh, "right leg"));
    }
    if (gm.Skirt_Mesh != -1) {
        // With no stored shirt (-1) IsDress is false, so a stored skirt still shows; the shirt
        // block below would not run in that case.
        if (IsDress(gm.Shirt_Mesh)) ClearItem(Skirt_Mesh);
        else ShowItem(Skirt_Mesh, PickSprite(Skirts, gm.Skirt_Mesh, "skirt"));
    }
    if (gm.Shirt_Mesh != -1) {
        ShowShirt(gm.Shirt_Mesh);
        // Needed even when no skirt is stored: with shirt 4 and Skirt_Mesh -1 the block above is
        // skipped, and this call shows skirt 0.
        SkirtByShirtRule();
    }
    if (gm.LensSp != -1) {
        ShowItem(RightLensSp, PickSprite(RightLens, gm.LensSp, "right lens"));
        ShowItem(LeftLensSp, PickSprite(LeftLens, gm.LensSp, "left lens"));
    }
    if (gm.LipsSp != -1) ShowItem(LipsSp, PickSprite(Lips, gm.LipsSp, "lips"));
    if (gm.EyeLashSp != -1) ShowItem(EyeLashSp, PickSprite(EyeLashs, gm.EyeLashSp, "eyelashes"));
    if (gm.BlushOnSp != -1) ShowItem(BlushOnSp, PickSprite(BlushOns, gm.BlushOnSp, "blush"));
    if (gm.EaringsSp != -1) ShowItem(EaringsSp, PickSprite(Earings, gm.EaringsSp, "earrings"));
    if (gm.EyeShadeSp != -1) {
        ShowItem(CloseEyeSp, PickSprite(CloseEyeSps, gm.EyeShadeSp, "closed lids"), false);
        ShowItem(EyeShadeSp, PickSprite(EyeShades, gm.EyeShadeSp, "eye shade"));
    }
    if (gm.NecklaceSp != -1) ShowItem(NecklaceSp, PickSprite(Necklaces, gm.NecklaceSp, "necklace"));
    // Shoes always: a fresh game shows pair 3, a cleared choice pair 0.
    ShowShoes(gm.ShoesSp == -1 ? 0 : gm.ShoesSp);
}

void FemaleController::FindParts() {
    LeftLeg_Mesh = FindLookPart("LeftLeg");
    RightLeg_Mesh = FindLookPart("RightLeg");
    Skirt_Mesh = FindLookPart("SkirtSp");
    Shirt_Mesh = FindLookPart("ShirtSp");
    RightShirt_Mesh = FindLookPart("RighthShirt");
    LeftShirt_Mesh = FindLookPart("LefthShirt");
    RightLensSp = FindLookPart("RightLensSp");
    LeftLensSp = FindLookPart("LeftLensSp");
    LipsSp = FindLookPart("LipsSp");
    CloseEyeSp = FindLookPart("CloseEye");
    EyeLashSp = FindLookPart("EyeLashSp");
    BlushOnSp = FindLookPart("BlushOnSp");
    EaringsSp = FindLookPart("EaringSp");
    EyeShadeSp = FindLookPart("EyeShadeSp");
    NecklaceSp = FindLookPart("NecklaceSp");
    LeftShoeSp = FindLookPart("LeftShoeSp");
    RightShoeSp = FindLookPart("RightShoeSp");
}

void FemaleController::Soundfunc() {
    // Calls 1 and 2 only count; call 3 resets the count to 0 and plays the effect, so call 6 is
    // the next one to play it.
    if (++SoundCount == 3) {
        SoundCount = 0;
        SoundManagerObj::PlayCompletion();
    }
}

// `stored` refers straight to a GameManager field, so the choice is already saved when `show` and
// `followUp` run, and code they call can read it from there. Only `list` is checked here. For
// items made of several lists, PickSprite checks the others one by one, and a partner list that is
// too short leaves its part unchanged with a log line.
template <typename Show, typename FollowUp>
void FemaleController::Choose(int i, const ItemList& list, const char* what, int& stored, Show show,
                              FollowUp followUp) {
    if (!ValidIndex(i, list.size(), what)) return;
    Soundfunc();
    stored = i;
    show(stored);
    followUp();
    SoundManagerObj::PlayClick();
    GameManager& gm = GameManager::Instance();
    // Stops at 3: a scene that begins at 1 gets there with two valid choices, and later choices
    // add nothing.
    if (gm.StarCalculated <= 2) ++gm.StarCalculated;
}

namespace {
constexpr auto kNothing = [] {};

// The makeup scene's controller; empty in every other scene.
FemaleMakeObj* Makeup() { return FemaleMakeObj::instance.Get(); }
}  // namespace

void FemaleController::BlusOn_Click(int i) {
    Choose(i, BlushOns, "blush", GameManager::Instance().BlushOnSp,
           [this](int k) { ShowItem(BlushOnSp, PickSprite(BlushOns, k, "blush")); }, kNothing);
}

void FemaleController::Lens_Click(int i) {
    Choose(i, RightLens, "lens", GameManager::Instance().LensSp, [this](int k) {
        ShowItem(RightLensSp, PickSprite(RightLens, k, "right lens"));
        ShowItem(LeftLensSp, PickSprite(LeftLens, k, "left lens"));
    }, kNothing);
}

void FemaleController::Lips_Click(int i) {
    // The follow-up takes no number: LipsTick_Work reads LipsSp back from GameManager, so it has
    // to run after the store. Outside the makeup scene Makeup() is null and only the lips change.
    Choose(i, Lips, "lips", GameManager::Instance().LipsSp,
           [this](int k) { ShowItem(LipsSp, PickSprite(Lips, k, "lips")); },
           [] {
               if (FemaleMakeObj* m = Makeup()) m->LipsTick_Work();
           });
}

void FemaleController::EyeLash_Click(int i) {
    Choose(i, EyeLashs, "eyelashes", GameManager::Instance().EyeLashSp,
           [this](int k) { ShowItem(EyeLashSp, PickSprite(EyeLashs, k, "eyelashes")); }, kNothing);
}

void FemaleController::Earings_Click(int i) {
    Choose(i, Earings, "earrings", GameManager::Instance().EaringsSp,
           [this](int k) { ShowItem(EaringsSp, PickSprite(Earings, k, "earrings")); }, kNothing);
}

void FemaleController::EyeShade_Click(int i) {
    // The shade and the matching closed lids share one number, so both change together. Passing
    // false for the lids keeps a new shade from closing her eyes.
    Choose(i, EyeShades, "eye shade", GameManager::Instance().EyeShadeSp,
           [this](int k) {
               ShowItem(EyeShadeSp, PickSprite(EyeShades, k, "eye shade"));
               ShowItem(CloseEyeSp, PickSprite(CloseEyeSps, k, "closed lids"), false);
           },
           [] {
               if (FemaleMakeObj* m = Makeup()) m->Shades_Work();
           });
}

void FemaleController::Necklace_Click(int i) {
    Choose(i, Necklaces, "necklace", GameManager::Instance().NecklaceSp,
           [this](int k) { ShowItem(NecklaceSp, PickSprite(Necklaces, k, "necklace")); }, kNothing);
}

void FemaleController::Shoes_Click(int i) {
    Choose(i, LeftShoes, "shoes", GameManager::Instance().ShoesSp, [this](int k) { ShowShoes(k); }, kNothing);
}

void FemaleController::Leggis_Click(int i) {
    Choose(i, Leftlegs, "leggings", GameManager::Instance().Leg_Mesh, [this](int k) {
        ShowItem(LeftLeg_Mesh, PickSprite(Leftlegs, k, "left leg"));
        ShowItem(RightLeg_Mesh, PickSprite(RightLegs, k, "right leg"));
    }, kNothing);
}

void FemaleController::Shirts_Click(int i) {
    Choose(i, Shirts, "shirt", GameManager::Instance().Shirt_Mesh, [this](int k) {
        ShowShirt(k);
        SkirtByShirtRule();
    }, kNothing);
}

void FemaleController::Skirt_Click(int i) {
    // Skirt_Mesh already holds the new number here, so the nested Shirts_Click shows the right
    // skirt through SkirtByShirtRule. For example, with shirt 1 worn, a click on skirt 4 stores 4,
    // changes to shirt 3, shows skirt 4 and then shows it once more below. A star count of 1 rises
    // to 2 in the nested call and to 3 in the outer one.
    Choose(i, Skirts, "skirt", GameManager::Instance().Skirt_Mesh, [this](int k) {
        if (IsDress(GameManager::Instance().Shirt_Mesh)) {
            services::Device::Vibrate();
            Shirts_Click(kShirtWithSkirt);
        }
        ShowItem(Skirt_Mesh, PickSprite(Skirts, k, "skirt"));
    }, kNothing);
}

void FemaleController::ShowShirt(int i) {
    ShowItem(Shirt_Mesh, PickSprite(Shirts, i, "shirt"));
    ShowItem(RightShirt_Mesh, PickSprite(RightShirts, i, "right sleeve"));
    ShowItem(LeftShirt_Mesh, PickSprite(LeftShirts, i, "left sleeve"));
}

// Reads both numbers from GameManager, so Shirt_Mesh must be stored before the call. Skirt 0 is
// only shown as a fallback and not stored: Skirt_Mesh stays -1 until a skirt is clicked.
void FemaleController::SkirtByShirtRule() {
    const GameManager& gm = GameManager::Instance();
    if (IsDress(gm.Shirt_Mesh)) ClearItem(Skirt_Mesh);
    else ShowItem(Skirt_Mesh, PickSprite(Skirts, gm.Skirt_Mesh == -1 ? 0 : gm.Skirt_Mesh, "skirt"));
}

void FemaleController::ShowShoes(int i) {
    ShowItem(LeftShoeSp, PickSprite(LeftShoes, i, "left shoe"));
    ShowItem(RightShoeSp, PickSprite(RightShoes, i, "right shoe"));
}

}  // namespace game
