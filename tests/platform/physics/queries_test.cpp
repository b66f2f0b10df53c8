/*
 * Checks raycasts and sphere overlaps against three colliders in a row along z. The fixture places
 * them and keeps pointers, so tests can compare hits by identity. The table varies mask and range
 * for the nearest hit; the other tests cover the full hit list, rays starting inside a collider,
 * overlaps, and when a moved transform becomes visible to queries.
 */
#include <gtest/gtest.h>

#include "platform/physics/physics_test_util.h"

namespace {

using namespace physics_test;
using vt::Vec3;

// Along +z from the origin: a box on layer 1 at z 5, a trigger sphere on layer 3 at z 7.5, a box on
// layer 2 at z 10. No layer settings in this content, so every layer meets every other.
class PhysicsQueries : public ::testing::Test {
protected:
    // The order of the members matters: the directory exists before the world that reads it, and
    // the world before the reference to its physics system.
    PhysicsQueries() : w(content.Path()), physics(w->System<vt::PhysicsWorld>()) {
        // Box and sphere keep their default sizes, one unit across, so the near faces lie at z
        // 4.5, 7 and 9.5.
        near = &AddCollider<vt::BoxCollider>(w, "Near", {0, 0, 5}, 1);
        trigger = &AddCollider<vt::SphereCollider>(w, "Trigger", {0, 0, 7.5f}, 3, true);
        far = &AddCollider<vt::BoxCollider>(w, "Far", {0, 0, 10}, 2);
    }
    test::TempDir content;
    test::TestWorld w;
    vt::PhysicsWorld& physics;
    vt::Collider* near;
    vt::Collider* trigger;
    vt::Collider* far;
};

struct MaskCase {
    const char* name;
    uint32_t mask;
    float maxDistance;
    const char* hit;  // nullptr: nothing
    // Not looked at when no hit is expected.
    float distance;
};

// PhysicsQueries is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PhysicsRaycastMask : public PhysicsQueries, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(PhysicsRaycastMask, HitsTheNearestColliderOfTheMaskedLayers) {
    vt::RaycastHit hit;
    // The direction has length 2 on purpose: distances must still come out in world units, 4.5 and
    // not 2.25 for the near box.
    const bool any = physics.Raycast({0, 0, 0}, {0, 0, 2}, GetParam().maxDistance, GetParam().mask, hit);
    if (!GetParam().hit) {
        EXPECT_FALSE(any);
        return;
    }
    ASSERT_TRUE(any);
    EXPECT_EQ(hit.gameObject->name, GetParam().hit);
    EXPECT_EQ(&hit.collider->GetGameObject(), hit.gameObject);
    EXPECT_NEAR(hit.distance, GetParam().distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, GetParam().distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
}

// TooShort stops at 9, half a unit before the far box's face at 9.5. The trigger row shows that
// raycasts report triggers like solid colliders.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsRaycastMask,
    ::testing::Values(MaskCase{"All", vt::kAllLayers, 100, "Near", 4.5f},
                      MaskCase{"NearLayerLeftOut", vt::LayerMask({2, 3}), 100, "Trigger", 7.0f},
                      MaskCase{"TriggerLayerLeftOut", vt::LayerMask({0, 2}), 100, "Far", 9.5f},
                      MaskCase{"NoLayer", 0, 100, nullptr, 0},
                      MaskCase{"TooShort", vt::LayerMask({2}), 9, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueries, RaycastAllListsEveryHitNearestFirst) {
    std::vector<vt::RaycastHit> hits;
    // The count is asserted first, as the lines below index three hits.
    ASSERT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, vt::kAllLayers, hits), 3);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, trigger);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_NEAR(hits[2].distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsQueries, ARayStartingInsideAColliderDoesNotHitIt) {
    struct Case {
        Vec3 origin, direction;
        vt::Collider* expected;
    };
    // The origins lie inside the near box, the trigger sphere and the far box in turn. The first
    // ray is slanted but still meets the sphere: at z 7.5 it is at x 0.38, y 0.3, about 0.48 from
    // the centre.
    for (const Case& c :
         {Case{{0.1f, 0.3f, 4.7f}, {0.1f, 0, 1}, trigger}, Case{{0.1f, 0.2f, 7.4f}, {0, 0, 1}, far},
          Case{{0, 0.2f, 10.3f}, {0, 0, -1}, trigger}}) {
        vt::RaycastHit hit;
        ASSERT_TRUE(physics.Raycast(c.origin, c.direction, 100, vt::kAllLayers, hit));
        EXPECT_EQ(hit.collider, c.expected) << hit.gameObject->name;
    }
}

TEST_F(PhysicsQueries, OverlapSphereFindsTouchingCollidersOfTheMask) {
    std::vector<vt::Collider*> found;
    // Reaches the near box's back face (z 5.5) and the trigger sphere (z 7 to 8), not the far box (z 9.5).
    EXPECT_EQ(physics.OverlapSphere({0, 0.4f, 6.2f}, 0.9f, vt::kAllLayers, found), 2);
    EXPECT_NE(std::find(found.begin(), found.end(), near), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), trigger), found.end());
    // The gap to the trigger sphere is about 0.86, sqrt(0.4^2 + 1.3^2) - 0.5, so radius 0.9 only
    // just reaches it.
    EXPECT_EQ(physics.OverlapSphere({0, 0.4f, 6.2f}, 0.9f, vt::LayerMask({3}), found), 1);
    EXPECT_EQ(found[0], trigger);
    EXPECT_EQ(physics.OverlapSphere({3, 0, 6.2f}, 0.9f, vt::kAllLayers, found), 0);
}

TEST_F(PhysicsQueries, QueriesSeeTheLastStepUntilTransformsAreSynced) {
    // Moves the near face from z 4.5 to 1.5. No frame is run in this test, so only the explicit
    // sync can bring the change to the queries.
    near->GetTransform().SetPosition({0, 0, 2});
    vt::RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, vt::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f) << "still the last step's world";
    physics.SyncTransforms();
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, vt::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

}  // namespace
