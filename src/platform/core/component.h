#pragma once
// Base of everything attached to a scene object. The world calls the lifecycle hooks in the frame order
// of docs/ARCHITECTURE.md; a component overrides only what it needs.

#include <memory>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/type_builder.h"

namespace vt {

class GameObject;
class Transform;
class World;
class Collider;

class Component : public Object {
    VT_TYPE(Component, Object)

public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    // Disabled components get no per-frame or physics callbacks; their routines and delayed calls go on.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Named delayed calls: a registered method of this component, called after `delay` seconds of game
    // time (never in the same frame, even for 0). Dropped when the component is destroyed.
    void Invoke(std::string_view method, float delay);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    // Resumable routines hosted by this component: the first step runs at once, inside this call.
    // They stop when the host's object is deactivated or the host is destroyed.
    RoutineHandle StartRoutine(std::unique_ptr<Routine> routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

protected:
    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Called by the physics layer after a step, never from inside it.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    // A press of the pointer on one of this object's colliders.
    virtual void OnPointerDownOnCollider() {}
    // The application went to the background (focus lost, minimised) or came back.
    virtual void OnApplicationPause(bool paused) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroying_ = false;
    int pendingInvokes_ = 0;
    size_t listIndex_ = 0;  // position in the world's callback list
    friend class Scheduler;
};

}  // namespace vt

#include "platform/core/game_object.h"

namespace vt {
// Inline: asked on every callback of every component.
inline Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}
inline World& Component::GetWorld() const {
    return gameObject_->GetWorld();
}
inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_->ActiveInHierarchy() && !destroying_;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace vt
