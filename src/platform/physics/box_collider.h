/*
 * A collider whose shape is a box of its own size under the given scale.
 */
#pragma once

#include "platform/physics/collider.h"

namespace vt {

class BoxCollider final : public Collider {
    VT_TYPE(BoxCollider, Collider)

public:
    Vec3 size{1, 1, 1};

    ColliderShape WorldShape(Vec3 scale) const override { return ColliderShape::Box(size, scale); }
};

}  // namespace vt
