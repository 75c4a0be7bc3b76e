/*
 * Character buttons meet in Choose, which fills the static record before leaving the scene.
 * Confirm and cancel both end with the record's SelectedName equal to GameManager's CharName.
 */
#include "core/char_selection_obj.h"
#include "core/scene_names.h"

#include "core/game_manager.h"
#include "platform/engine/scene_manager.h"

namespace game {

void CharSelectionObj::Awake() { instance = this; }

void CharSelectionObj::Start() {
    record.Male_Bool = false;
    record.Female_Bool = false;
    if (!GameManager::Instance().CharName) ShowNameEntry();
}

void CharSelectionObj::FemaleClick(int i) { Choose(i, false); }

void CharSelectionObj::MaleClick(int i) { Choose(i, true); }

void CharSelectionObj::Choose(int i, bool male) {
    record.Male_Bool = male;
    record.Female_Bool = !male;
    record.SelectedChar = i;
    // The hub is only noted here; the scene loaded next is Loading. MaleClick(2) gives
    // SelectedChar 2 and MaleHub.
    GameManager::Instance().SceneNameLoading = male ? SceneName::MaleHub : SceneName::FemaleHub;
    engine::SceneManager::LoadScene(SceneName::Loading);
}

void CharSelectionObj::TickCLick() {
    auto& gm = GameManager::Instance();
    auto* field = Name.Get();
    // Without a field this stores an empty string, not null, so the name still counts as
    // confirmed.
    gm.CharName = field ? field->text() : std::string();
    record.SelectedName = gm.CharName;
    if (auto* pop = NamePop.Get()) pop->SetActive(false);
}

void CharSelectionObj::CrossCLick() {
    record.SelectedName = GameManager::Instance().CharName;
    if (auto* pop = NamePop.Get()) pop->SetActive(false);
}

void CharSelectionObj::NameBtnCLick() { ShowNameEntry(); }

void CharSelectionObj::ShowNameEntry() {
    if (auto* screen = NameCanvas.Get()) screen->SetActive(true);
    // The keyboard is ready at once: the player types without tapping the field.
    if (auto* field = Name.Get()) {
        // A confirmed name is put back for editing; with null the field's text is left alone.
        if (const auto& name = GameManager::Instance().CharName) field->SetText(*name);
        field->ActivateInputField();
    }
}

}  // namespace game
