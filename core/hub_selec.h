// The shape both activity hubs share: FemaleSelec (female_selec.h) is the girl's hub
// (spa, makeup, dress-up, stage), MaleSelec (male_selec.h) the boy's.
//
// Start: draw r in 0..2 into `prob` and show the rate-us panel when it is 1; 0.7 s
// later lay the hub out for the level L read from the hub's level key:
//   - slide `Container` to the anchored x of the hub's table over 0.3 s,
//   - switch on the wobble of AllBtns[L] (the next activity to play),
//   - unlock AllBtns[0..L]: hide each one's last child (its lock icon) and make it
//     interactable. Buttons above L stay as the scene set them (locked).
// An activity button shows `LoadingPanel` and loads its scene in the background.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/rect_transform.h"

namespace game {

class HubSelec : public engine::Component {
public:
    static constexpr float kLayoutDelay = 0.7f;
    static constexpr float kSlideTime = 0.3f;

    engine::Ref<present::RectTransform> Container;  // the scrolling strip of activity buttons
    std::vector<engine::Ref<present::Button>> AllBtns;  // activity order; last child = lock icon
    int prob = 0;
    engine::Ref<engine::GameObject> RateUsPanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> ExtraPopPanel;

    void ExtraClick();
    // The cards are laid out for the level (0.7 s after start): until then a locked
    // look says nothing about whether the card is really locked.
    bool laidOut() const { return laidOut_; }

protected:
    // The draw and the delayed layout; `layout` is the hub's own AfterStart.
    void StartHub(bool logDraw, std::function<void()> layout);
    // Slide, wobble and unlock for `level`, the strip going to `x`.
    void LayOut(int level, float x);
    void OpenActivity(const char* scene);

private:
    bool laidOut_ = false;
};

}  // namespace game
