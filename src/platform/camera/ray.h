#pragma once

#include "platform/core/math.h"

namespace vt {

// A half line; direction has unit length.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace vt
