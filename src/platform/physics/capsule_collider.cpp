/*
 * Lists the capsule's authored radius, height and direction as fields for reflection.
 */
#include "platform/physics/capsule_collider.h"

namespace vt {

VT_REFLECT(CapsuleCollider) {
    type.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace vt
