/*
 * Toggles an image's enabled flag from a coroutine started on each enable; Awake finds the image
 * once, and the loop checks the reference again after every wait.
 */
#include "core/eye_blink_img.h"

#include "platform/engine/random.h"

namespace game {

void EyeBlinkImg::Awake() { image_ = GetComponent<present::Image>(); }

void EyeBlinkImg::OnEnable() { StartCoroutine(Blink(), "EyeBlinkImg.Blink"); }

engine::Task EyeBlinkImg::Blink() {
    for (;;) {
        co_await engine::Wait(engine::Random::Range(0.7f, 2.f));
        if (auto* img = image_.Get()) img->SetEnabled(true);
        co_await engine::Wait(engine::Random::Range(0.1f, 0.5f));
        if (auto* img = image_.Get()) img->SetEnabled(false);
    }
}

}  // namespace game
