/*
 * Takes a touched mask piece out of play and reports it, with the piece total from Start, to the
 * counter that fits its name.
 */
#include "makeup/lips_col.h"

#include "makeup/female_make_obj.h"
#include "platform/present/physics/box_collider_2d.h"

namespace game {

void LipsCol::Start() {
    engine::GameObject* parent = MaskParenObj.Get();
    totalnum = parent ? parent->transform().childCount() : 0;
}

void LipsCol::OnTriggerEnter2D(present::BoxCollider2D& other) {
    engine::GameObject& piece = other.gameObject();
    engine::GameObject* parent = MaskParenObj.Get();
    // Only this tool's pieces, and each only while it is still there.
    if (!parent || piece.transform().parent() != &parent->transform() || !piece.activeSelf()) return;
    FemaleMakeObj* makeup = FemaleMakeObj::instance.Get();
    const std::string_view name = piece.name();
    void (FemaleMakeObj::*wiped)(int) = nullptr;
    if (name == "LipsCol") wiped = &FemaleMakeObj::LipsWiped;
    else if (name == "ShadeCol") wiped = &FemaleMakeObj::ShadeWiped;
    else if (name == "BlushCol") wiped = &FemaleMakeObj::BlushWiped;
    // A child with any other name stays active, and obj keeps its old value.
    if (!wiped) return;
    obj = &piece;
    // Deactivated before the report: the activeSelf test above then refuses a further contact
    // while the piece is hidden.
    piece.SetActive(false);
    if (makeup) (makeup->*wiped)(totalnum);
}

}  // namespace game
