/*
 * Registers the sphere collider's radius with reflection as "radius".
 */
#include "platform/physics/sphere_collider.h"

namespace vt {

VT_REFLECT(SphereCollider) {
    type.Field("radius", &SphereCollider::radius);
}

}  // namespace vt
