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

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/coroutine.h"
#include "platform/engine/handle.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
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

    // The lifecycle hooks are public so the engine can tell, at AddComponent, whether a
    // component overrides Update; keep overrides public too.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunUpdate() { Update(); }

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable yet
    bool started_ = false;
    bool destroyed_ = false;
    bool queuedStart_ = false;
    bool wantsUpdate_ = false;
    int updateSlot_ = -1;
};

}  // namespace engine
