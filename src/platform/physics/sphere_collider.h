/*
 * A collider whose world shape is a sphere built from its radius and scale.
 */
#pragma once

#include "platform/physics/collider.h"

namespace vt {

class SphereCollider final : public Collider {
    VT_TYPE(SphereCollider, Collider)

public:
    float radius = 0.5f;

    ColliderShape WorldShape(Vec3 scale) const override { return ColliderShape::Sphere(radius, scale); }
};

}  // namespace vt
