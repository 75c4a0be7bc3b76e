// The boy's look controller: as the girl's (female_controller.h) with fewer kinds:
// trousers (both legs and the hip piece, NikerSp, change together), shirt (his sleeves
// follow it) and shoes. At start only the stored choices other than -1 are applied;
// a part without one keeps the figure's own look.
//
// Soundfunc counts to three for the completion effect and then always plays a click,
// so each choice plays two clicks (one here, one from the handler).
#pragma once

#include "dressup/item_sprite.h"
#include "dressup/look_part.h"
#include "platform/engine/component.h"

namespace game {

class MaleController : public engine::Component {
public:
    ItemList Leftlegs, RightLegs, Nikers;
    ItemList Shirts, RightShirts, LeftShirts;  // the sleeves go with the shirt
    ItemList LeftShoes, RightShoes;

    PartRef LeftLeg_Mesh, RightLeg_Mesh, Niker_Mesh, Shirt_Mesh, RightShirt_Mesh, LeftShirt_Mesh;
    PartRef LeftShoeSp, RightShoeSp;

    int SoundCount = 0;

    void Start() override;

    void Leggis_Click(int i);
    void Shirts_Click(int i);
    void Shoes_Click(int i);
    void Soundfunc();

private:
    template <typename Show>
    void Choose(int i, const ItemList& list, const char* what, int& stored, Show show);
    void ShowLegs(int i);
    void ShowShirt(int i);
    void ShowShoes(int i);
};

}  // namespace game
