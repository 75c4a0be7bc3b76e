/*
 * Builds the dancers as inactive slots that assemble their figure when first activated.
 * PlayerFigure and OpponentFigure make a slot, add the component that builds the character and
 * finish with Dancer, which adds the hip marker and the animator. Because the slot is inactive,
 * the specs and item lists can be set after AddComponent and are in place before Awake reads them.
 * The components wake in the order they were added, so the builder has to go on first.
 */
#include "scenes/kit/stage_figure.h"

#include "core/eye_blink_boy.h"
#include "dances/stage_moves.h"
#include "dressup/female_controller.h"
#include "dressup/male_controller.h"
#include "platform/present/animator/animator.h"
#include "scenes/kit/character_rig.h"
#include "scenes/kit/figure_slot.h"
#include "scenes/kit/look_items.h"
#include "scenes/kit/ui_kit.h"

namespace scenes::kit {
namespace {

using engine::GameObject;

constexpr const char* kHipBone = "Hip_Bone";

// Adds the "Hip_Bone" marker to the figure built under this slot (the slot's
// FigureSlot, or an opponent's build, wakes first).
class DancerRig : public engine::Component {
public:
    void Awake() override {
        GameObject* hip = FindDeep(&gameObject(), "hip");
        // A rig with no "hip" gets the marker on the slot itself, so a lookup by name still finds
        // one.
        GameObject::Create(kHipBone, hip ? &hip->transform() : &transform());
    }
};

// An opponent: a character of StageManifest() past the game's own.
class OpponentSlot : public engine::Component {
public:
    CharacterSpec spec;
    void Awake() override {
        GameObject* figure = BuildCharacter(StageManifest(), spec, &transform());
        if (GameObject* eyes = FindDeep(figure, "CloseEye")) eyes->AddComponent<game::EyeBlinkBoy>();
    }
};

// Scales the raster with the figure's height but never below half: a figure at 0.3 of
// kCharacterHeight still gets 0.5 of the usual scale.
float RasterFor(float height) { return kCharacterRasterScale * std::max(0.5f, height / kCharacterHeight); }

GameObject* Slot(const StageFigureDef& def) {
    GameObject* slot = GameObject::Create(def.name, def.parent);
    slot->SetActive(false);
    slot->transform().SetPosition({def.feet.x, def.feet.y, 0});
    return slot;
}

void Dancer(GameObject* slot) {
    slot->AddComponent<DancerRig>();
    slot->AddComponent<present::Animator>()->SetController(game::dances::StageController());
}

}  // namespace

const CharacterManifest& StageManifest() {
    static const CharacterManifest manifest = [] {
        // Works on a copy made once, so the opponents never appear in the manifest that
        // CharacterManifest::Load returns.
        CharacterManifest m = CharacterManifest::Load();
        m.characters.push_back({.name = "Tessa Quin", .gender = "girl", .skin = "#8D5524", .skinShadow = "#864C1F",
                                .hair = "#7C5CFF", .hairShadow = "#5A3FC8", .hairStyle = "long",
                                .outfit = {{"ShirtSp", 9}, {"LefthShirt", 9}, {"RighthShirt", 9}, {"DressSp", 9},
                                           {"SkirtSp", 4}, {"LeftShoeSp", 5}, {"RightShoeSp", 5}}});
        m.characters.push_back({.name = "Rollo", .gender = "boy", .skin = "#FFE0C8", .skinShadow = "#F2C9AC",
                                .hair = "#E8B04B", .hairShadow = "#B98A35", .hairStyle = "spiky",
                                .outfit = {{"ShirtSp", 5}, {"LefthShirt", 5}, {"RighthShirt", 5}, {"LeftLeg", 2},
                                           {"RightLeg", 2}, {"NikerSp", 2}, {"LeftShoeSp", 4}, {"RightShoeSp", 4}}});
        return m;
    }();
    return manifest;
}

GameObject* PlayerFigure(const StageFigureDef& def, bool male, int index) {
    GameObject* slot = Slot(def);
    const float raster = RasterFor(def.height);
    slot->AddComponent<FigureSlot>()->spec = {.gender = male ? "boy" : "girl", .index = index, .height = def.height,
                                              .sortingOrder = def.sortingOrder, .rasterScale = raster};
    const LookArt art{.character = index, .height = def.height, .rasterScale = raster};
    if (male) FillMaleLook(*slot->AddComponent<game::MaleController>(), art);
    else FillFemaleLook(*slot->AddComponent<game::FemaleController>(), art);
    Dancer(slot);
    return slot;
}

GameObject* OpponentFigure(const StageFigureDef& def, Opponent who) {
    GameObject* slot = Slot(def);
    const bool boy = who == Opponent::Rollo;
    // Counts the game's own manifest, not StageManifest: with three girls at 0 to 2 the answer is
    // 3, Tessa's place. This works because each gender gains just one opponent; a second one would
    // need its own offset.
    const int index = CharacterManifest::Load().CharacterCount(boy ? "boy" : "girl");  // past the game's own
    slot->AddComponent<OpponentSlot>()->spec = {.gender = boy ? "boy" : "girl", .index = index, .height = def.height,
                                                .sortingOrder = def.sortingOrder, .rasterScale = RasterFor(def.height)};
    Dancer(slot);
    return slot;
}

}  // namespace scenes::kit
