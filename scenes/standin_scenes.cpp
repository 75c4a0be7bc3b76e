// Stand-ins for the activity scenes still to come: the activity's title, the chosen
// character large at the centre, a note, and a working Next (NextBtnObj with its
// FinalPanel) back to the hub. "7.FinalScene" has Home instead. Each is registered
// only when no real scene has that name yet, and a later registration replaces it.
#include <algorithm>
#include <string>

#include "core/scene_names.h"
#include "core/char_selection_obj.h"
#include "core/next_btn_obj.h"
#include "scenes/flow_builders.h"
#include "scenes/kit/activity_exits.h"
#include "scenes/kit/look_items.h"
#include "scenes/kit/ui_kit.h"
#include "platform/engine/scene_manager.h"

using namespace game;

namespace scenes::flow {
namespace {

using engine::GameObject;

enum class Who { Girl, Boy, Chosen };

struct StandIn {
    const char* scene;
    int buildIndex;
    const char* title;
    Who who;
    const char* background;  // nullptr: the theme's gradient
    bool final = false;
};

const StandIn kStandIns[] = {
    {SceneName::FemaleSpa, kFemaleSpa, "Spa Day", Who::Girl, "spa/room_warm.svg"},
    {SceneName::MaleSpa, kMaleSpa, "Spa Day", Who::Boy, "spa/room_cool.svg"},
    {SceneName::FemaleMakeUp, kFemaleMakeUp, "Makeup Studio", Who::Girl, nullptr},
    {SceneName::FemaleDressUp, kFemaleDressUp, "Dress Up", Who::Girl, nullptr},
    {SceneName::MaleDressUp, kMaleDressUp, "Dress Up", Who::Boy, nullptr},
    {SceneName::StageDecor, kStageDecor, "Stage Show", Who::Chosen, nullptr},
    {SceneName::FinalScene, kFinalScene, "The Big Final", Who::Chosen, nullptr, true},
};

void BuildStandIn(const StandIn& def) {
    bool boy = def.who == Who::Boy || (def.who == Who::Chosen && CharSelectionObj::record.Male_Bool);
    kit::Frame f = kit::BuildFrame(boy ? kit::Theme::Cool : kit::Theme::Warm, def.background);
    GameObject* root = f.canvas;

    int chosen = std::clamp(CharSelectionObj::record.SelectedChar, 0, 2);
    kit::Pedestal({-1.6f, -2.8f}, 3.0f, 10);
    const char* gender = boy ? "boy" : "girl";
    kit::AddLookController(kit::Character(gender, chosen, {-1.6f, -2.8f}, 5.6f, 20), gender, chosen, 5.6f);

    kit::Title("ActivityTitle", root, def.title);
    kit::Popup note = kit::Card("Note", root, kit::At(560, 40, 640, 380), "Coming soon", nullptr, 56);
    kit::Label("Body", note.root,
               def.final ? "The podium is being built. Head home and play again!"
                         : "This activity is being prepared. Tap Next to finish it!",
               kit::At(0, -50, 560, 200), {.size = kit::kBodySize});

    kit::ActivityExits exits = kit::BuildActivityExits(root, {.next = kit::Anchored({1, 0}, -250, 125, 390, 130),
                                                              .panelBody = "You earned a bronze trophy!",
                                                              .withNext = !def.final});
    if (exits.next) kit::Pulse(exits.next, 0.04f, 0.6f);
}

}  // namespace

void RegisterStandIns() {
    for (const StandIn& def : kStandIns) {
        if (engine::SceneManager::IsRegistered(def.scene)) continue;
        engine::SceneManager::Register(def.scene, def.buildIndex, [&def](engine::Scene&) { BuildStandIn(def); });
    }
}

}  // namespace scenes::flow
