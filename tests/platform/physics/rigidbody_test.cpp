#include <gtest/gtest.h>

#include "platform/physics/physics_test_util.h"
#include "support/alloc_counter.h"

namespace {

using namespace physics_test;
using vt::Vec3;

class PhysicsBodies : public ::testing::Test {
protected:
    PhysicsBodies() {
        auto& floor = AddCollider<vt::BoxCollider>(w, "Floor", {0, -0.5f, 0});
        floor.size = {20, 1, 20};  // top face at y 0
    }
    test::TestWorld w;
};

TEST_F(PhysicsBodies, ADynamicBodyFallsUnderGravityAndComesToRestOnTheFloor) {
    auto& box = AddCollider<vt::BoxCollider>(w, "Box", {0, 3, 0});
    vt::Rigidbody& body = AddBody(box, false);
    vt::Transform& t = box.GetTransform();

    w.Advance(0.5);
    // Free fall: 3 - g t^2 / 2 at t = 0.5.
    EXPECT_NEAR(t.Position().y, 3 - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(body.velocity.y, -9.81f * 0.5f, 0.25f);

    w.Advance(3);
    EXPECT_NEAR(t.Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(body.velocity.Length(), 0, 0.05f);
    EXPECT_NEAR(t.Position().x, 0, 0.01f);
}

TEST_F(PhysicsBodies, ColliderOnAChildObjectIsPartOfItsBody) {
    // The body's own object has no collider; its child's box, one unit below, lands on the floor.
    auto& root = w.Create("Root");
    root.GetTransform().SetPosition({0, 3, 0});
    root.AddComponent<vt::Rigidbody>();
    AddCollider<vt::BoxCollider>(w, "Foot", {0, 2, 0}, 0, false, &root.GetTransform());

    w.Advance(3);
    EXPECT_NEAR(root.GetTransform().Position().y, 1.5f, 0.03f);
}

TEST_F(PhysicsBodies, BodiesAndCollidersRegroupWhenCodeChangesThemAtRunTime) {
    // A kinematic body turned dynamic (a ragdoll coming loose) falls; a collider moved under a body
    // (a weapon picked up) becomes one of its parts.
    auto& limb = AddCollider<vt::BoxCollider>(w, "Limb", {0, 3, 0});
    vt::Rigidbody& limbBody = AddBody(limb, true);
    auto& root = w.Create("Root");
    root.GetTransform().SetPosition({5, 3, 0});
    root.AddComponent<vt::Rigidbody>().isKinematic = true;
    auto& weapon = AddCollider<vt::BoxCollider>(w, "Weapon", {5, 2, 0});
    w.Advance(0.5);
    EXPECT_NEAR(limb.GetTransform().Position().y, 3, 1e-5f);

    limbBody.isKinematic = false;
    weapon.GetTransform().SetParent(&root.GetTransform());
    root.GetComponent<vt::Rigidbody>()->isKinematic = false;
    w.Advance(3);
    EXPECT_NEAR(limb.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(root.GetTransform().Position().y, 1.5f, 0.03f) << "resting on the weapon one unit below";
}

TEST_F(PhysicsBodies, VelocityAndForcesMoveADynamicBodyWithoutGravity) {
    auto& ball = AddCollider<vt::SphereCollider>(w, "Ball", {0, 5, 0});
    vt::Rigidbody& body = AddBody(ball, false);
    body.useGravity = false;
    body.angularDrag = 0;
    body.velocity = {2, 0, 0};
    w.Advance(1);
    EXPECT_NEAR(ball.GetTransform().Position().x, 2, 0.05f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 5, 1e-4f);

    body.AddForce({0, 0, 3}, vt::ForceMode::VelocityChange);
    body.AddForce({0, 0, 2}, vt::ForceMode::Impulse);  // mass 1: another 2 units per second
    w.Frames(3);
    EXPECT_NEAR(body.velocity.z, 5, 1e-3f);
    EXPECT_NEAR(body.velocity.x, 2, 1e-3f);
}

TEST_F(PhysicsBodies, AKinematicBodyFollowsItsTransformAndReportsItsVelocity) {
    auto& block = AddCollider<vt::BoxCollider>(w, "Block", {0, 1, 5});
    vt::Rigidbody& body = AddBody(block, true);
    auto& physics = w->System<vt::PhysicsWorld>();
    auto& mover = block.GetGameObject().AddComponent<ConstantMover>();
    mover.velocity = {3, 0, 0};
    mover.perStep = true;  // its velocity is its motion per step

    w.Advance(1);
    const float x = block.GetTransform().Position().x;
    EXPECT_NEAR(x, 3, 0.05f);
    EXPECT_NEAR(body.velocity.x, 3, 0.01f);
    EXPECT_NEAR(block.GetTransform().Position().y, 1, 1e-5f) << "gravity does not move a kinematic body";

    // The simulation has it where the transform was at the last step.
    vt::RaycastHit hit;
    physics.SyncTransforms();
    ASSERT_TRUE(
        physics.Raycast({block.GetTransform().Position().x, 1, 0}, {0, 0, 1}, 10, vt::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &block);
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, 1}, 10, vt::kAllLayers, hit));
}

TEST_F(PhysicsBodies, AKinematicBodyPushesADynamicOneOutOfItsWay) {
    auto& ball = AddCollider<vt::SphereCollider>(w, "Ball", {0, 0.5f, 0});
    AddBody(ball, false);
    auto& pusher = AddCollider<vt::BoxCollider>(w, "Pusher", {-3, 0.5f, 0});
    AddBody(pusher, true);
    pusher.GetGameObject().AddComponent<ConstantMover>().velocity = {2, 0, 0};
    w.Advance(2);
    EXPECT_GT(ball.GetTransform().Position().x, pusher.GetTransform().Position().x + 0.8f);
}

// A collider that wakes with its kinematic body (a pooled bullet taken again) is placed once, on its body:
// taking the object again and stepping costs what switching the collider alone back on costs, with its
// body awake all along.
TEST_F(PhysicsBodies, AColliderWakingWithItsBodyIsPlacedOnce) {
    auto& bullet = AddCollider<vt::SphereCollider>(w, "Bullet", {0, 1, 0}, 0, true);
    AddBody(bullet, true);
    auto cost = [this](auto&& off, auto&& on) {
        size_t allocations = 0;
        for (int round = 0; round < 4; ++round) {  // the first rounds grow storage that later ones reuse
            off();
            w->Frame(w->FixedDeltaTime());
            test::AllocationCounter counter;
            on();
            w->Frame(w->FixedDeltaTime());
            allocations = counter.Count();
        }
        return allocations;
    };
    vt::GameObject& object = bullet.GetGameObject();
    const size_t colliderAlone = cost([&] { bullet.SetEnabled(false); }, [&] { bullet.SetEnabled(true); });
    const size_t withBody = cost([&] { object.SetActive(false); }, [&] { object.SetActive(true); });
    EXPECT_EQ(withBody, colliderAlone);
}

}  // namespace
