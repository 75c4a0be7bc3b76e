// The back key (Escape on the desktop, the phone's back button): it closes the topmost
// open popup, or else does what the scene's Home button does, so a player can always
// get back with the keyboard. A BackKey sits on the button that answers it (a popup's
// close or cancel button, the scene's Home button) and is live while that button is
// active in the scene: a popup's close button is active exactly while the popup is
// open. One press clicks one button, as a tap on it would:
//
//   1. the close button of the popup opened last (among those open now), else
//   2. the Home button.
//
// A popup without such a button (the privacy consent) is not closed by the key.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace present {
class Button;
}

namespace game {

class BackKey : public engine::Component {
public:
    enum class Role { ClosesPopup, GoesHome };
    Role role = Role::ClosesPopup;

    // The button a back press would click now, or null (no popup open, no Home).
    static present::Button* Target();

    void Update() override;
    ~BackKey() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    unsigned long serial_ = 0;  // enable order: the popup opened last wins
};

}  // namespace game
