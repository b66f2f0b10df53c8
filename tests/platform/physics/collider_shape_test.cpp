/*
 * Checks the containment and sphere contact of ColliderShape against distances worked out by hand.
 * The rows of one table go through a single test body, which probes just above and just below the
 * exact touching radius. A separate test covers a capsule too short to have a straight part.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/collider_shape.h"

namespace {

using vt::ColliderShape;
using vt::Vec3;

struct ShapeCase {
    const char* name;
    ColliderShape shape;
    Vec3 point;
    bool contains;
    float touchRadius;  // the smallest sphere at `point` that touches the shape
};

class PhysicsShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PhysicsShapes, ContainmentAndSphereContactAreExact) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(c.shape.Contains(c.point), c.contains);
    EXPECT_TRUE(c.shape.OverlapsSphere(c.point, c.touchRadius + 1e-4f));
    // A contained point touches at radius 0, so there is no smaller sphere to reject; going on
    // would pass a negative radius.
    if (c.touchRadius > 1e-3f) {
        EXPECT_FALSE(c.shape.OverlapsSphere(c.point, c.touchRadius - 1e-3f));
    }
}

// A capsule 3 long and 1 wide along x, a box 2 x 4 x 6 scaled by 2 in x, a sphere of radius 0.5 scaled by 3.
const ColliderShape kCapsule = ColliderShape::Capsule(0.5f, 3, 0, {1, 1, 1});
// The scaled half extents are 2, 2 and 3, so {3, 3, 3} is off by 1, 1 and 0: sqrt(2) away.
const ColliderShape kBox = ColliderShape::Box({2, 4, 6}, {2, 1, 1});
const ColliderShape kSphere = ColliderShape::Sphere(0.5f, {1, 3, 2});

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsShapes,
    ::testing::Values(ShapeCase{"CapsuleTip", kCapsule, {1.4f, 0, 0}, true, 0},
                      ShapeCase{"CapsuleBeyondTip", kCapsule, {2.5f, 0, 0}, false, 1.0f},
                      ShapeCase{"CapsuleSide", kCapsule, {0.5f, 2, 0}, false, 1.5f},
                      ShapeCase{"CapsuleNotAlongY", kCapsule, {0, 1.2f, 0}, false, 0.7f},
                      ShapeCase{"BoxScaledInside", kBox, {1.9f, 0, 0}, true, 0},
                      ShapeCase{"BoxCorner", kBox, {3, 3, 3}, false, std::sqrt(1.0f + 1.0f + 0.0f)},
                      ShapeCase{"SphereScaledByLargestAxis", kSphere, {0, 0, 1.4f}, true, 0},
                      ShapeCase{"SphereOutside", kSphere, {0, 2.5f, 0}, false, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The height includes both caps: 1 is less than two radii, so the straight part stops at 0 rather
// than going negative.
TEST(PhysicsShapeSizes, ACapsuleShorterThanItsCapsIsASphere) {
    ColliderShape s = ColliderShape::Capsule(1, 1, 1, {1, 1, 1});
    EXPECT_EQ(s.halfHeight, 0);
    EXPECT_FALSE(s.Contains({0, 1.01f, 0}));
    EXPECT_TRUE(s.Contains({0, 0.99f, 0}));
}

}  // namespace
