// The girl's look controller: finds her body parts by name when its scene starts,
// puts the look stored in GameManager on her, and has one handler per item kind that
// stores a new choice and shows it at once. It sits wherever her stored look shows
// (spa, makeup, dress-up, stage, final scene); its Start must come after the scene
// has shown the figure, since the parts are looked up among active objects.
//
// Every handler, in order: Soundfunc; store i in GameManager; show the item read back
// from GameManager; its follow-up (makeup's painting task for lips and eye shade);
// a click; StarCalculated + 1 while it is 2 or less. A bad item number (-1, past the
// end of the list) is logged and the handler does nothing else.
//
// The skirt rule: shirts 0-2 are dresses, worn without a skirt. Shirts_Click on a
// dress hides the skirt but keeps Skirt_Mesh; on another shirt it shows the stored
// skirt (skirt 0 when none was chosen). Skirt_Click while a dress is worn vibrates
// once and first changes to shirt 3 through a full Shirts_Click(3) (its own sound
// count, clicks and star).
#pragma once

#include "dressup/item_sprite.h"
#include "dressup/look_part.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace game {

class FemaleController : public engine::Component {
public:
    static inline engine::Ref<FemaleController> instance;

    // Shirts 0 to this one are dresses.
    static constexpr int kLastDress = 2;
    // What Skirt_Click changes a dress to.
    static constexpr int kShirtWithSkirt = 3;

    // Item lists, by the item number of their buttons.
    ItemList Leftlegs, RightLegs;
    ItemList Shirts, RightShirts, LeftShirts;
    ItemList Skirts;
    ItemList RightLens, LeftLens;
    ItemList Lips;
    ItemList CloseEyeSps;  // closed lids, one per eye shade
    ItemList EyeShades;
    ItemList EyeLashs;
    ItemList BlushOns;
    ItemList Earings;
    ItemList Necklaces;
    ItemList LeftShoes, RightShoes;

    // Body parts, looked up at start.
    PartRef LeftLeg_Mesh, RightLeg_Mesh, Skirt_Mesh, Shirt_Mesh, RightShirt_Mesh, LeftShirt_Mesh;
    PartRef RightLensSp, LeftLensSp, LipsSp, CloseEyeSp, EyeLashSp, BlushOnSp, EaringsSp, EyeShadeSp, NecklaceSp;
    PartRef LeftShoeSp, RightShoeSp;

    int SoundCount = 0;

    void Awake() override;
    void Start() override;

    void BlusOn_Click(int i);
    void Lens_Click(int i);
    void Lips_Click(int i);
    void EyeLash_Click(int i);
    void Earings_Click(int i);
    void EyeShade_Click(int i);
    void Necklace_Click(int i);
    void Shoes_Click(int i);
    void Leggis_Click(int i);
    void Shirts_Click(int i);
    void Skirt_Click(int i);

    // Every third call plays a completion effect.
    void Soundfunc();

    static bool IsDress(int shirt) { return shirt >= 0 && shirt <= kLastDress; }

private:
    void FindParts();
    // Steps 1-6 of every handler around `show` and `followUp`.
    template <typename Show, typename FollowUp>
    void Choose(int i, const ItemList& list, const char* what, int& stored, Show show, FollowUp followUp);
    // The skirt part by the shirt rule: hidden under a dress, else the stored skirt or 0.
    void SkirtByShirtRule();
    void ShowShirt(int i);
    void ShowShoes(int i);
};

}  // namespace game
