#pragma once
// A body that the physics world moves (dynamic) or that follows its transform (kinematic). Colliders on its
// object and on child objects without a body of their own belong to it.
//
// Dynamic: gravity, velocity, forces and contacts move it; its pose is written to the transform after each
// step, and moving the transform from code teleports it. Kinematic: it goes where code puts the transform;
// `velocity` then reads the motion of the last step.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {

class PhysicsWorld;
struct BodyProxy;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Component {
    VT_TYPE(Rigidbody, Component)

public:
    ~Rigidbody() override;

    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0;  // per second: velocity shrinks by about this fraction each second
    float angularDrag = 0.05f;
    Vec3 velocity;         // read back from the simulation after each step; writing it sets it
    Vec3 angularVelocity;  // radians per second
    bool freezeRotation = false;

    // Applied at the next physics step (Force and Acceleration over one step).
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Puts the body at `position` at the next physics step; a kinematic body sweeps its triggers along the
    // way.
    void MovePosition(Vec3 position);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class BulletScene;
    PhysicsWorld* physics_ = nullptr;
    BodyProxy* proxy_ = nullptr;
    Vec3 pendingVelocityChange_;
    Vec3 moveTarget_;
    bool hasMoveTarget_ = false;
};

}  // namespace vt
