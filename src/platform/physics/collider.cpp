#include "platform/physics/collider.h"

#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace vt {

VT_REFLECT(Collider) {
    type.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

Collider::~Collider() {
    // World teardown frees components without callbacks: leave quietly.
    if (physics_) physics_->ReleaseCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetGameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    GetWorld().System<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (!physics_) return;
    // Only a collider switched off by itself tells its own object; a deactivated or dying object hears
    // nothing.
    physics_->RemoveCollider(*this, Enabled() ? LeaveNotice::Partners : LeaveNotice::Everyone);
}

void Collider::OnDestroy() {
    if (physics_) physics_->ReleaseCollider(*this);
}

}  // namespace vt
