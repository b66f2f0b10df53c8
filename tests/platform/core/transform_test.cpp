/*
 * Reads world values down a chain of three transforms, writes world values back, and moves the
 * leaf to other parents, comparing with poses worked out by hand. The numbers rest on +z being
 * forward and a turn of 90 degrees about y taking +z to +x.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

void ExpectNear(vt::Vec3 a, vt::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Root at (10, 0, 0) turned 90 degrees to +x and scaled 2; child one unit ahead of it, turned another 90;
// grandchild one unit ahead of that.
class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.SetLocalPosition({10, 0, 0});
        root.SetLocalEulerAngles({0, 90, 0});
        root.SetLocalScale({2, 2, 2});
        child.SetLocalPosition({0, 0, 1});
        child.SetLocalEulerAngles({0, 90, 0});
        leaf.SetLocalPosition({0, 0, 1});
    }
    test::TestWorld w;
    // Members are initialised in declaration order, so the world must come first and each parent
    // before its child.
    vt::Transform& root = w.Create("Root").GetTransform();
    vt::Transform& child = w.Create("Child", &root).GetTransform();
    vt::Transform& leaf = w.Create("Leaf", &child).GetTransform();
};

TEST_F(TransformTest, WorldValuesComposeDownTheChain) {
    // The root turns the child's local +z into +x and doubles it: 10 + 2 * 1 = 12.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(leaf.Position(), {12, 0, -2});  // two half turns: the child's forward is -z
    ExpectNear(leaf.Forward(), {0, 0, -1});
    ExpectNear(leaf.LossyScale(), {2, 2, 2});
    // The leaf faces backwards, so its right is -x, and the scale of 2 applies to points: 12 - 2 =
    // 10. TransformDirection below ignores scale and keeps length 1.
    ExpectNear(leaf.TransformPoint({1, 0, 0}), {10, 0, -2});
    ExpectNear(leaf.InverseTransformPoint({10, 0, -2}), {1, 0, 0});
    ExpectNear(leaf.TransformDirection(vt::Vec3::Right()), {-1, 0, 0});
}

TEST_F(TransformTest, WorldSettersLandWhereAsked) {
    leaf.SetPosition({3, 4, 5});
    ExpectNear(leaf.Position(), {3, 4, 5});
    ExpectNear(leaf.LocalPosition(), child.InverseTransformPoint({3, 4, 5}));
    leaf.SetRotation(vt::Quat::Euler(0, 45, 0));
    EXPECT_NEAR(vt::Angle(leaf.Rotation(), vt::Quat::Euler(0, 45, 0)), 0, 1e-2f);
    // The target shares the leaf's x and y and lies 10 further along z, so forward must be exactly
    // +z.
    leaf.LookAt({3, 4, 15});
    ExpectNear(leaf.Forward(), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessTold) {
    const vt::Vec3 pos = leaf.Position();
    const vt::Vec3 forward = leaf.Forward();
    leaf.SetParent(&root);
    ExpectNear(leaf.Position(), pos);
    ExpectNear(leaf.Forward(), forward);
    ExpectNear(leaf.LossyScale(), {2, 2, 2});
    // Passing false keeps the local values instead of the pose, and without a parent those are the
    // world values.
    leaf.SetParent(nullptr, false);
    EXPECT_EQ(leaf.Parent(), nullptr);
    EXPECT_EQ(leaf.Position(), leaf.LocalPosition());
    EXPECT_EQ(root.ChildCount(), 1u);
}

}  // namespace
