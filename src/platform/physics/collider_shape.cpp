/*
 * Turns authored sizes and an object's scale into world-sized shapes, and answers point and sphere
 * tests on them. The factories bake in the scale, drop signs and hold half extents and radii at
 * kMinSize or more, so the tests work without a scale. CoreDistance does the shared geometry; the
 * tests differ in how they compare it with the radius.
 */
#include "platform/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

constexpr float kMinSize = 1e-4f;  // degenerate sizes would upset the collision library

float Axis(Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

}  // namespace

ColliderShape ColliderShape::Box(Vec3 size, Vec3 scale) {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    Vec3 h = Scale(size, scale) * 0.5f;
    s.halfExtents = {std::max(std::fabs(h.x), kMinSize), std::max(std::fabs(h.y), kMinSize),
                     std::max(std::fabs(h.z), kMinSize)};
    return s;
}

ColliderShape ColliderShape::Sphere(float radius, Vec3 scale) {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at scale
    // (1, 2, 3) becomes 1.5.
    float k = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    s.radius = std::max(std::fabs(radius) * k, kMinSize);
    return s;
}

ColliderShape ColliderShape::Capsule(float radius, float height, int axis, Vec3 scale) {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.axis = std::clamp(axis, 0, 2);
    float along = std::fabs(Axis(scale, s.axis));
    // The two axes across the capsule share one radius, so the larger scale wins. Radius 0.5,
    // height 2, axis 1 at scale (1, 2, 3): across is 3 and the radius 1.5; along is 2, so
    // halfHeight is 2 - 1.5 = 0.5.
    float across =
        std::max(std::fabs(Axis(scale, (s.axis + 1) % 3)), std::fabs(Axis(scale, (s.axis + 2) % 3)));
    s.radius = std::max(std::fabs(radius) * across, kMinSize);
    // A capsule shorter than its two caps is a sphere.
    s.halfHeight = std::max(std::fabs(height) * along * 0.5f - s.radius, 0.0f);
    return s;
}

float ColliderShape::CoreDistance(Vec3 p) const {
    switch (kind) {
        case ShapeKind::Sphere:
            return p.Length();
        case ShapeKind::Capsule: {
            Vec3 q = p;
            float& along = axis == 0 ? q.x : axis == 1 ? q.y : q.z;
            // Leaves just the part beyond the segment's end: with halfHeight 0.5, 0.8 becomes 0.3
            // and -0.2 becomes 0.
            along -= std::clamp(along, -halfHeight, halfHeight);
            return q.Length();
        }
        case ShapeKind::Box: {
            Vec3 q{p.x - std::clamp(p.x, -halfExtents.x, halfExtents.x),
                   p.y - std::clamp(p.y, -halfExtents.y, halfExtents.y),
                   p.z - std::clamp(p.z, -halfExtents.z, halfExtents.z)};
            return q.Length();
        }
    }
    return 0;
}

bool ColliderShape::Contains(Vec3 p) const {
    // CoreDistance is 0 throughout a box and its radius stays 0, so the comparison below could
    // never succeed for one.
    if (kind == ShapeKind::Box) {
        return std::fabs(p.x) < halfExtents.x && std::fabs(p.y) < halfExtents.y &&
               std::fabs(p.z) < halfExtents.z;
    }
    return CoreDistance(p) < radius;
}

bool ColliderShape::OverlapsSphere(Vec3 c, float r) const {
    float inflate = kind == ShapeKind::Box ? 0.0f : radius;
    // Touching counts as overlap here, while Contains leaves out points on the surface.
    return CoreDistance(c) <= inflate + r;
}

}  // namespace vt
