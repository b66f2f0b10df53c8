#pragma once

#include "platform/physics/collider.h"

namespace vt {

class CapsuleCollider final : public Collider {
    VT_TYPE(CapsuleCollider, Collider)

public:
    float radius = 0.5f;
    float height = 2;   // end to end, caps included
    int direction = 1;  // the long axis: 0 x, 1 y, 2 z

    ColliderShape WorldShape(Vec3 scale) const override {
        return ColliderShape::Capsule(radius, height, direction, scale);
    }
};

}  // namespace vt
