/*
 * Runs a component's lifecycle hooks and passes its sequences and delayed calls to the engine's
 * scheduler with itself as owner. Flags set before the hooks keep repeated or nested calls from
 * running one twice: Awake runs once, OnEnable and OnDisable alternate, and Start is queued on
 * enabling. SetEnabled goes through the same functions and so keeps the same pairing.
 */
#include "platform/engine/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/check.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::world() const { return owner_->scene()->world(); }
// world() follows owner and scene unchecked, so calls that may come without them ask here first.
bool Component::HasWorld() const { return owner_ && owner_->scene(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const {
    return life_.enabled && !life_.destroyed && owner_ && owner_->activeInHierarchy() && owner_->scene() &&
           owner_->scene()->live();
}

void Component::SetEnabled(bool on) {
    if (life_.enabled == on) return;
    life_.enabled = on;
    if (!awoken_ || life_.destroyed) return;
    // Enabling needs the whole active state, but disabling asks enableCalled, so OnDisable runs
    // just when an OnEnable is still open.
    if (on && isActiveAndEnabled()) RunEnable();
    else if (!on && life_.enableCalled) RunDisable();
}

namespace {

// The class name without namespaces, for the misuse line.
std::string ClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter; on failure the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace

template <typename Fn>
void Component::RunHook(BaseHook hook, const char* hookName, Fn&& run) {
    if (!(requiredBase_ & hook)) {
        run();
        return;
    }
    // The bit is set before the hook and cleared by the base through BaseCalled: for OnDisable the
    // bit is 4, and if it is still set afterwards, the override skipped the base.
    pendingBase_ |= hook;
    run();
    MAKEOVER_CHECK(!(pendingBase_ & hook), "'{}': {} overrides {} without calling the base class's {}",
                   owner_ ? owner_->name() : std::string("no object"), ClassName(typeid(*this)), hookName, hookName);
    pendingBase_ &= uint8_t(~hook);
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    RunHook(kAwake, "Awake", [this] { Awake(); });
}

void Component::RunEnable() {
    if (life_.enableCalled || life_.destroyed) return;
    life_.enableCalled = true;
    RunHook(kOnEnable, "OnEnable", [this] { OnEnable(); });
    // queuedStart_ keeps a component that is toggled before its Start from entering the queue
    // twice.
    if (!life_.started && !queuedStart_ && HasWorld()) {
        queuedStart_ = true;
        world().QueueStart(this);
    }
}

void Component::RunDisable() {
    if (!life_.enableCalled) return;
    life_.enableCalled = false;
    // Sequences are stopped before the hook, so none of them is left to run on after OnDisable has
    // cleaned up.
    if (HasWorld()) world().scheduler().StopOwner(this);
    RunHook(kOnDisable, "OnDisable", [this] { OnDisable(); });
}

void Component::RunDestroy() {
    RunHook(kOnDestroy, "OnDestroy", [this] { OnDestroy(); });
}

void Component::RunStart() {
    // Set before the hook, so a disable and enable inside Start does not queue it again.
    life_.started = true;
    Start();
}

// A refused start returns an empty handle, which reads done, so awaiting it goes straight on.
Coroutine Component::StartCoroutine(Task task, std::string_view debugName) {
    // An inactive owner cannot run sequences: they would stop before their first step.
    if (!MAKEOVER_CHECK(isActiveAndEnabled(),
                        "StartCoroutine: '{}' ({}) is inactive or disabled; start sequences from OnEnable, "
                        "Start or later",
                        owner_ ? owner_->name() : std::string("no object"),
                        debugName.empty() ? std::string_view("sequence") : debugName))
        return {};
    return world().scheduler().Start(this, std::move(task), debugName);
}

void Component::StopCoroutine(const Coroutine& c) {
    if (HasWorld() && c.id()) world().scheduler().Stop(c.id());
}

void Component::StopAllCoroutines() {
    if (HasWorld()) world().scheduler().StopOwner(this);
}

void Component::Invoke(std::function<void()> fn, float delay) {
    world().scheduler().Invoke(this, std::move(fn), delay);
}

void Component::CancelInvoke() {
    if (HasWorld()) world().scheduler().CancelInvokes(this);
}

bool Component::IsInvoking() const {
    return HasWorld() && world().scheduler().HasInvokes(this);
}

}  // namespace engine
