// Character selection: three girls and three boys, and the name entry.
//
// The choice outlives the scene: later scenes read `CharSelectionObj::record` (a plain
// static record) after this scene and its `instance` are gone. It changes only while
// this scene runs: Start clears both gender flags, a character button sets them.
//
// Name entry: when the scene starts and no name has been confirmed in this run
// (GameManager::CharName is null) the entry screen opens with the text field focused.
// Confirm stores the typed text (an empty text is a name too: the entry no longer
// opens by itself); cancel keeps the confirmed name, null if there is none, so the
// entry opens again on the next visit.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/input_field.h"

namespace game {

// The chosen character, kept apart from the scene object so it stays readable.
struct CharacterChoice {
    int SelectedChar = 0;  // index in the chosen gender's character list
    bool Male_Bool = false;
    bool Female_Bool = false;
    std::optional<std::string> SelectedName;  // the name shown on stage
};

class CharSelectionObj : public engine::Component {
public:
    static inline engine::Ref<CharSelectionObj> instance;
    static inline CharacterChoice record;

    engine::Ref<present::InputField> Name;        // the name entry's text field
    engine::Ref<engine::GameObject> NamePop;      // the popup hidden by confirm and cancel
    engine::Ref<engine::GameObject> NameCanvas;   // the entry screen shown at start and by NameBtnCLick

    void Awake() override;
    void Start() override;

    void FemaleClick(int i);
    void MaleClick(int i);
    void TickCLick();
    void CrossCLick();
    void NameBtnCLick();

    // Tests start each case from an empty choice; the game never calls this.
    static void ResetForTests() { record = {}; }

private:
    void Choose(int i, bool male);
    void ShowNameEntry();
};

}  // namespace game
