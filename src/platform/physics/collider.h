#pragma once
// Base of the collider components. A collider takes part in the physics world while it is enabled and its
// object active; it follows its object's transform. When a Rigidbody sits on the same object or a parent,
// the collider moves with that body (solid colliders of a dynamic body become parts of one compound).
// A trigger collider pushes nothing; it reports enter and leave to the components of its object.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/collider_shape.h"

namespace vt {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

class Collider : public Component {
    VT_TYPE(Collider, Component)

public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center;  // offset of the shape from the object's origin, in the object's local units

    // The body on this object or the nearest parent, if any.
    Rigidbody* AttachedRigidbody() const;
    // Taking part in the physics world right now.
    bool InSimulation() const { return inSimulation_; }
    // The shape in world units for an object of the given world scale.
    virtual ColliderShape WorldShape(Vec3 scale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class TriggerTracker;
    PhysicsWorld* physics_ = nullptr;
    ColliderProxy* proxy_ = nullptr;
    bool inSimulation_ = false;
    uint32_t epoch_ =
        0;  // counts the times it left the simulation; stale trigger events are recognised by it
};

}  // namespace vt
