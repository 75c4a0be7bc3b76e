#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy() && owner_->scene() &&
           owner_->scene()->live();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!awoken_ || destroyed_) return;
    if (on && isActiveAndEnabled()) RunEnable();
    else if (!on && enableCalled_) RunDisable();
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    Awake();
}

void Component::RunEnable() {
    if (enableCalled_ || destroyed_) return;
    enableCalled_ = true;
    OnEnable();
    if (!started_ && !queuedStart_ && Engine::HasCurrent()) {
        queuedStart_ = true;
        Engine::Current().QueueStart(this);
    }
}

void Component::RunDisable() {
    if (!enableCalled_) return;
    enableCalled_ = false;
    if (Engine::HasCurrent()) Engine::Current().scheduler().StopOwner(this);
    OnDisable();
}

void Component::RunStart() {
    started_ = true;
    Start();
}

Coroutine Component::StartCoroutine(Task task, std::string_view debugName) {
    if (!isActiveAndEnabled()) return {};  // an inactive owner cannot run sequences
    return Engine::Current().scheduler().Start(this, std::move(task), debugName);
}

void Component::StopCoroutine(const Coroutine& c) {
    if (Engine::HasCurrent() && c.id()) Engine::Current().scheduler().Stop(c.id());
}

void Component::StopAllCoroutines() {
    if (Engine::HasCurrent()) Engine::Current().scheduler().StopOwner(this);
}

void Component::Invoke(std::function<void()> fn, float delay) {
    Engine::Current().scheduler().Invoke(this, std::move(fn), delay);
}

void Component::CancelInvoke() {
    if (Engine::HasCurrent()) Engine::Current().scheduler().CancelInvokes(this);
}

bool Component::IsInvoking() const {
    return Engine::HasCurrent() && Engine::Current().scheduler().HasInvokes(this);
}

}  // namespace engine
