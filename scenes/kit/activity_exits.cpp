/*
 * Builds the exit buttons of an activity scene and wires each to its own NextBtnObj. Home is
 * always made; Next comes with a hidden end panel and an inactive ads object, both handed to its
 * NextBtnObj before the click is connected.
 */
#include "scenes/kit/activity_exits.h"
#include "core/scene_names.h"

#include "core/next_btn_obj.h"
#include "stage/star_panel.h"
#include <fmt/format.h>

#include "scenes/kit/ui_kit.h"

using namespace game;

namespace scenes::kit {

ActivityExits BuildActivityExits(engine::GameObject* canvas, const ActivityExitsDef& def) {
    ActivityExits exits;
    exits.home = RoundButton("HomeBtn", canvas, Anchored({0, 1}, 110, -96, 136, 136), "home", false);
    auto* homeNav = exits.home->gameObject().AddComponent<NextBtnObj>();
    homeNav->SceneName = SceneName::MainMenu;
    OnClick(exits.home, homeNav, &NextBtnObj::HomeBtn);
    AnswersBack(exits.home, BackKey::Role::GoesHome);
    // Home only: next stays null and neither the panel nor the ads object is made, so callers must
    // check next before using it.
    if (!def.withNext) return exits;

    exits.next = PrimaryButton("Next", canvas, def.next, "Next", "next");
    auto* nav = exits.next->gameObject().AddComponent<NextBtnObj>();
    nav->SceneName = SceneName::MainMenu;
    Popup panel = CardPopup("FinalPanel", canvas, {900, 560}, def.panelTitle);
    // Pale slots, and the gold stars over them popping in as the panel shows (StarPanel).
    Stars("StarSlots", &panel.card->gameObject(), At(0, 10, 520, 140), 3, 0);
    GameObject* stars = Stars("Stars", &panel.card->gameObject(), At(0, 10, 520, 140), 3, 3);
    auto* starPanel = panel.root->AddComponent<game::StarPanel>();
    for (int i = 0; i < 3; ++i) {
        // Looks each star up by name, so Stars has to keep naming its children Star0 to Star2.
        GameObject* star = FindDeep(stars, fmt::format("Star{}", i));
        // Starts at scale zero, so a star is invisible until StarPanel makes it grow; the pale
        // slots behind it show meanwhile.
        star->transform().SetLocalScale({0, 0, 0});
        starPanel->AllStars.emplace_back(star);
    }
    Label("Body", &panel.card->gameObject(), def.panelBody, At(0, -160, 760, 90),
          {.size = 40, .bold = true, .color = colors::kSecondary});
    panel.root->SetActive(false);
    // The interstitial placement of this panel comes with the ad placements.
    engine::GameObject* ads = engine::GameObject::Create("AdsPrefa");
    ads->SetActive(false);
    nav->FinalPanel = panel.root;
    nav->AdsPrefa = ads;
    OnClick(exits.next, nav, &NextBtnObj::NextClick);
    return exits;
}

}  // namespace scenes::kit
