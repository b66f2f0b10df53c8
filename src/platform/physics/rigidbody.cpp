/*
 * Holds a body's settings and collects what code asks of it between physics steps. AddForce and
 * MovePosition don't touch the simulation; they leave a velocity change and a target in the
 * component for BulletScene. The enable, disable and destroy callbacks pass the body's state on to
 * PhysicsWorld.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace vt {

VT_REFLECT(Rigidbody) {
    type.Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity)
        .Field("freezeRotation", &Rigidbody::freezeRotation);
}

Rigidbody::~Rigidbody() {
    // World teardown: other objects may be gone already, so its colliders are only let go.
    if (physics_) physics_->ReleaseBody(*this, false);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    const float dt = GetWorld().FixedDeltaTime();
    // Without a positive mass, Force and Impulse add nothing, while the other two modes still
    // work.
    const float invMass = mass > 0 ? 1.0f / mass : 0.0f;
    switch (mode) {
        case ForceMode::Force:
            // Calls add up until the sum is used. With mass 2 and a step of 0.02, a Force of 10
            // adds 0.1 to the velocity; as an Impulse it adds 5.
            pendingVelocityChange_ += force * (invMass * dt);
            break;
        case ForceMode::Acceleration:
            pendingVelocityChange_ += force * dt;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force * invMass;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::MovePosition(Vec3 position) {
    // A later call before the step replaces the target.
    moveTarget_ = position;
    hasMoveTarget_ = true;
}

void Rigidbody::OnEnable() {
    GetWorld().System<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
    if (physics_) physics_->ReleaseBody(*this, true);
}

}  // namespace vt
