#pragma once
// Marks a box of this object as walkable floor or as an obstacle for the navigation mesh. The box is
// given in the object's local space and follows its world transform when the mesh is built.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace vt {

class NavMeshSource final : public Component {
    VT_TYPE(NavMeshSource, Component)

public:
    bool walkable = true;  // false: the box is an obstacle that carves the floor
    Vec3 size{1, 1, 1};
    Vec3 center;
};

}  // namespace vt
