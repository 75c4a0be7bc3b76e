/*
 * Moves a light after a bone at limited speed and swaps its sprite at random intervals. Start
 * looks up the bone and the renderer once; Update and the ChangeLights coroutine then work
 * independently, so a light without a bone still changes its look.
 */
#include "stage/char_follow.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace game {

void CharFollow::Start() {
    hipBone = engine::GameObject::Find(kBoneName);
    if (!hipBone) engine::Log::Warn("Stage: no active {} for the light {} to follow; it stays put", kBoneName, name());
    renderer_ = gameObject().GetComponent<present::SpriteRenderer>();
    StartCoroutine(ChangeLights(), "CharFollow.Lights");
}

void CharFollow::Update() {
    engine::GameObject* bone = hipBone.Get();
    if (!bone) return;
    const engine::Vector3 at = transform().position();
    const engine::Vector3 hip = bone->transform().position();
    const float dx = hip.x + XVal - at.x, dy = hip.y + YVal - at.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float step = kSpeed * engine::Time::deltaTime;
    // The share of the way to go this frame: at distance 2 and step 0.4, k is 0.2. Within one step
    // k is 1, which lands on the target without overshooting and avoids dividing by zero.
    const float k = distance > step && distance > 0 ? step / distance : 1;
    transform().SetPosition({at.x + dx * k, at.y + dy * k, 0});
}

engine::Task CharFollow::ChangeLights() {
    for (;;) {
        co_await engine::Wait(engine::Random::Range(1.f, 3.f));
        if (!Lights.empty())
            if (auto* r = renderer_.Get()) r->sprite = Lights[size_t(engine::Random::Range(0, int(Lights.size())))];
        co_await engine::Wait(1);
    }
}

}  // namespace game
