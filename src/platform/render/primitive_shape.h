#pragma once
// The unit shapes a MeshRenderer draws; the renderer owns their vertex data.

#include <cstdint>
#include "platform/core/reflection.h"

namespace vt {

// Each fits a unit cube centred on the origin before the renderer's size is applied: a box of side 1,
// a sphere of diameter 1, a capsule and a cylinder of diameter 1 and height 1 along y (the capsule's
// caps included), a plane of 1 x 1 in x and z facing +y.
enum class PrimitiveShape : uint8_t { Box, Sphere, Capsule, Cylinder, Plane };
VT_ENUM(PrimitiveShape, Box, Sphere, Capsule, Cylinder, Plane)

}  // namespace vt
