/*
 * Dresses the boy from the three item numbers kept for him in GameManager. Start finds the parts
 * first and then applies the stored numbers; a later click goes through Choose, which checks,
 * stores and shows it. Start and the handlers share ShowLegs, ShowShirt and ShowShoes, so a stored
 * look and a fresh click give the same result.
 */
#include "dressup/male_controller.h"

#include "core/game_manager.h"
#include "core/sound_manager_obj.h"

namespace game {

void MaleController::Start() {
    SoundCount = 0;
    LeftLeg_Mesh = FindLookPart("LeftLeg");
    RightLeg_Mesh = FindLookPart("RightLeg");
    Niker_Mesh = FindLookPart("NikerSp");
    Shirt_Mesh = FindLookPart("ShirtSp");
    RightShirt_Mesh = FindLookPart("RighthShirt");
    LeftShirt_Mesh = FindLookPart("LefthShirt");
    LeftShoeSp = FindLookPart("LeftShoeSp");
    RightShoeSp = FindLookPart("RightShoeSp");
    const GameManager& gm = GameManager::Instance();
    if (gm.MaleLeg_Mesh != -1) ShowLegs(gm.MaleLeg_Mesh);
    if (gm.MaleShirt_Mesh != -1) ShowShirt(gm.MaleShirt_Mesh);
    if (gm.MaleShoesSp != -1) ShowShoes(gm.MaleShoesSp);
}

void MaleController::Soundfunc() {
    if (++SoundCount == 3) {
        SoundCount = 0;
        SoundManagerObj::PlayCompletion();
    }
    SoundManagerObj::PlayClick();
}

// A bad number returns before any sound, store or star. `stored` is a GameManager field, which is
// how the choice reaches the next scene's Start. The third valid choice plays the completion
// effect, the click from Soundfunc and the click below; the first two play the clicks alone.
template <typename Show>
void MaleController::Choose(int i, const ItemList& list, const char* what, int& stored, Show show) {
    if (!ValidIndex(i, list.size(), what)) return;
    Soundfunc();
    stored = i;
    show(stored);
    SoundManagerObj::PlayClick();
    GameManager& gm = GameManager::Instance();
    if (gm.StarCalculated <= 2) ++gm.StarCalculated;
}

void MaleController::Leggis_Click(int i) {
    Choose(i, Leftlegs, "trousers", GameManager::Instance().MaleLeg_Mesh, [this](int k) { ShowLegs(k); });
}

void MaleController::Shirts_Click(int i) {
    Choose(i, Shirts, "shirt", GameManager::Instance().MaleShirt_Mesh, [this](int k) { ShowShirt(k); });
}

void MaleController::Shoes_Click(int i) {
    Choose(i, LeftShoes, "shoes", GameManager::Instance().MaleShoesSp, [this](int k) { ShowShoes(k); });
}

// One number picks from three lists, but Choose checked only Leftlegs; a list too short for it is
// logged and its part keeps the old sprite.
void MaleController::ShowLegs(int i) {
    ShowItem(LeftLeg_Mesh, PickSprite(Leftlegs, i, "left trouser leg"));
    ShowItem(RightLeg_Mesh, PickSprite(RightLegs, i, "right trouser leg"));
    ShowItem(Niker_Mesh, PickSprite(Nikers, i, "hip piece"));
}

void MaleController::ShowShirt(int i) {
    ShowItem(Shirt_Mesh, PickSprite(Shirts, i, "shirt"));
    ShowItem(RightShirt_Mesh, PickSprite(RightShirts, i, "right sleeve"));
    ShowItem(LeftShirt_Mesh, PickSprite(LeftShirts, i, "left sleeve"));
}

void MaleController::ShowShoes(int i) {
    ShowItem(LeftShoeSp, PickSprite(LeftShoes, i, "left shoe"));
    ShowItem(RightShoeSp, PickSprite(RightShoes, i, "right shoe"));
}

}  // namespace game
