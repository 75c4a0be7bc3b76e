// Hint for a young player that a spa tool is dragged: while the open tool waits
// untouched for kIdle seconds, a pointing hand glides from the tool to the face over
// kGlide seconds and hides again; each further idle spell shows it once more. Any press
// starts the wait over.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace game {

class SpaObj;

class DragHint : public engine::Component {
public:
    engine::Ref<SpaObj> Spa;
    engine::Ref<engine::GameObject> Hand;  // hidden between glides
    engine::Ref<engine::GameObject> Face;  // where the glide ends

    static constexpr float kIdle = 4;
    static constexpr float kGlide = 1.2f;

    void Update() override;

private:
    // The tool the player should drag now: open and still grabbable, or null.
    engine::GameObject* WaitingTool() const;
    void HideHand();

    float idle_ = 0;
    float glide_ = -1;  // seconds into the glide, -1 while none runs
};

}  // namespace game
