#pragma once
// A collider's shape in world units, centred on the collider's pose, plus the exact point and sphere tests
// that queries use (ray origins inside a shape, overlap spheres).

#include "platform/core/math.h"

namespace vt {

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

struct ColliderShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 halfExtents;      // box
    float radius = 0;      // sphere and capsule
    float halfHeight = 0;  // capsule: half the distance between the centres of its end spheres
    int axis = 1;          // capsule: 0 x, 1 y, 2 z

    constexpr bool operator==(const ColliderShape&) const = default;

    // Both take points in the shape's own frame.
    bool Contains(Vec3 local) const;
    bool OverlapsSphere(Vec3 localCenter, float sphereRadius) const;

    static ColliderShape Box(Vec3 size, Vec3 scale);
    static ColliderShape Sphere(float radius, Vec3 scale);
    // `height` includes both caps, as authored.
    static ColliderShape Capsule(float radius, float height, int axis, Vec3 scale);

private:
    // Distance from the point to the inner core (segment, point or box surface) that the radius inflates.
    float CoreDistance(Vec3 local) const;
};

}  // namespace vt
