#include "core/eye_blink_boy.h"

#include "core/eye_closer.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

namespace game {

void EyeBlinkBoy::Awake() {
    sprite_ = GetComponent<present::SpriteRenderer>();
    // The helper that outlives this behaviour, added now rather than during teardown.
    if (!GetComponent<EyeCloser>()) gameObject().AddComponent<EyeCloser>();
}

void EyeBlinkBoy::OnEnable() {
    // A close still pending from a removed blinker would shut the eyes just opened.
    if (auto* closer = GetComponent<EyeCloser>()) closer->CancelInvoke();
    EyeBool = true;
    StartCoroutine(Blink(), "EyeBlinkBoy.Blink");
}

void EyeBlinkBoy::OnDisable() {
    EyeBool = false;
    CloseNowAndLater();
}

// Destroying an enabled blinker runs OnDisable first; this covers one removed while
// disabled, whose eyes must end closed all the same.
void EyeBlinkBoy::OnDestroy() { CloseNowAndLater(); }

void EyeBlinkBoy::Eye() {
    if (auto* sr = sprite_.Get()) sr->SetEnabled(true);
}

void EyeBlinkBoy::CloseNowAndLater() {
    if (!engine::Engine::HasCurrent()) return;
    // A newer blinker already took the eyes over (a tool pressed and let go within one
    // frame: this one's removal is flushed after the next one started): the eyes are
    // its own now, and closing them would keep them shut until its first blink.
    for (EyeBlinkBoy* other : gameObject().GetComponents<EyeBlinkBoy>())
        if (other != this && other->EyeBool) return;
    auto* closer = GetComponent<EyeCloser>();
    // Inactive, enabling only marks the sprite: safe at any point.
    if (!gameObject().activeInHierarchy()) {
        Eye();
        if (closer) closer->CloseAfter({kEyeDelay});
    } else if (closer) {
        closer->CloseAfter({0.f, kEyeDelay});
    }
}

engine::Task EyeBlinkBoy::Blink() {
    do {
        co_await engine::Wait(engine::Random::Range(0.7f, 2.f));
        if (auto* sr = sprite_.Get()) sr->SetEnabled(true);
        co_await engine::Wait(engine::Random::Range(0.1f, 0.5f));
        if (auto* sr = sprite_.Get()) sr->SetEnabled(false);
    } while (EyeBool);
}

}  // namespace game
