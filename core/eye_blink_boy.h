// Blinking of a character: sits on the closed-eye sprite "CloseEye" (an enabled sprite
// means closed eyes). While enabled: wait 0.7..2 s, close, wait 0.1..0.5 s, open, again
// while EyeBool is set.
//
// Disabling or removing it closes the eyes at once and again 0.2 s later (`Eye`), so a
// blink that was under way cannot reopen them. Treatments remove it to keep the eyes
// closed, then disable the sprite and add a new one to open them.
//
// Both closes are carried by EyeCloser (eye_closer.h), a helper on the same object that outlives the
// behaviour. While the object is active the first close runs at the helper's first
// step (the same frame, or the next one before it is drawn when the removal is
// flushed at the end of a frame): enabling a renderer from inside a teardown would
// leave it queued for a Start it never gets. On an inactive object the sprite is
// marked enabled at once.
//
//   GameObject::Destroy(closeEye->GetComponent<EyeBlinkBoy>());   // eyes stay closed
//   closeEye->GetComponent<SpriteRenderer>()->SetEnabled(false);  // later: open again
//   closeEye->AddComponent<EyeBlinkBoy>();                        // and blink
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/present/sprite_renderer.h"

namespace game {

class EyeBlinkBoy : public engine::Component {
public:
    bool EyeBool = false;  // keep blinking

    static constexpr float kEyeDelay = 0.2f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Closes the eyes (enables the sprite).
    void Eye();

private:
    engine::Task Blink();
    void CloseNowAndLater();

    engine::Ref<present::SpriteRenderer> sprite_;
};

}  // namespace game
