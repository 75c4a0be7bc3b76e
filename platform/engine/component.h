// Behaviours attached to game objects, called by the engine.
//
// Lifecycle, in order, for each component:
//   Awake      once, when its object is first active in a live scene (also when the
//              component itself is disabled). At a scene load every active object's
//              Awake and OnEnable run, object by object in hierarchy order, before any
//              Start of that scene.
//   OnEnable   each time it becomes enabled and its object active in the scene.
//   Start      once, in the first frame in which it is enabled, before its first Update.
//   Update     once per frame while enabled and active (only for components that
//              override it: idle components cost nothing per frame).
//   OnDisable  paired with every OnEnable; it also stops the component's sequences.
//   OnDestroy  once, at the end of the frame in which Destroy was asked, after OnDisable.
// Inside a frame: input, Start, Update, sequences and tweens, physics and animation,
// drawing, end-of-frame sequences, destroys, scene switches, store commit.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/coroutine.h"
#include "platform/engine/handle.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    // The engine this component lives in (its object's scene's).
    Engine& world() const;

    bool enabled() const { return life_.enabled; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Named notification offered by SendMessage; unknown names are ignored.
    virtual void Receive(std::string_view /*message*/) {}

    template <typename T>
    T* GetComponent() const;

    // Sequences owned by this component (stopped on disable and destroy).
    Coroutine StartCoroutine(Task task, std::string_view debugName = {});
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();
    // A delayed call in game time; it survives disabling, dies with the component.
    void Invoke(std::function<void()> fn, float delay);
    void CancelInvoke();
    bool IsInvoking() const;

    // The lifecycle hooks. An override of Update must be public: AddComponent reads
    // whether a component overrides it (idle components cost nothing per frame). The
    // other overrides may be protected.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    // For base classes whose hooks do work (a Renderer joins the draw list in OnEnable):
    // the constructor names the hooks that every override must pass on to the base, and
    // the base's hook marks itself called. An override that skips the base is misuse,
    // reported once the hook returns.
    enum BaseHook : uint8_t { kAwake = 1, kOnEnable = 2, kOnDisable = 4, kOnDestroy = 8 };
    void RequireBaseCalls(uint8_t hooks) { requiredBase_ |= hooks; }
    void BaseCalled(BaseHook hook) { pendingBase_ &= uint8_t(~hook); }

private:
    friend class GameObject;
    friend class Engine;
    // Runs one hook, checking the base call when the class asks for it.
    template <typename Fn>
    void RunHook(BaseHook hook, const char* hookName, Fn&& run);
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunDestroy();
    bool HasWorld() const;
    void RunUpdate() { Update(); }

    GameObject* owner_ = nullptr;
    // The states the per-frame list reads, side by side so that one compare tests them.
    struct Life {
        bool enabled = true;
        bool enableCalled = false;  // OnEnable ran without a matching OnDisable yet
        bool started = false;
        bool destroyed = false;
        // Started, enabled, OnEnable called, not destroyed: Update runs this frame.
        bool Updating() const {
            uint32_t bits;
            std::memcpy(&bits, this, sizeof bits);
            return bits == kUpdating;
        }
    };
    static_assert(sizeof(Life) == 4);
    static constexpr uint32_t kUpdating = std::bit_cast<uint32_t>(Life{true, true, true, false});
    Life life_;
    bool awoken_ = false;
    bool queuedStart_ = false;
    bool wantsUpdate_ = false;
    int updateSlot_ = -1;
    uint8_t requiredBase_ = 0;
    uint8_t pendingBase_ = 0;
};

}  // namespace engine
