/*
 * Checks which layers meet, at three levels. A bare matrix is first loaded from JSON with good and
 * bad entries, then the game's own settings are queried through the physics world. Last, a small
 * layer file written for the test drives a simulation, where a falling box and a moved probe show
 * that both solid contact and trigger calls obey the matrix.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/physics/physics_test_util.h"
#include "support/test_world.h"

namespace {

using namespace physics_test;
using vt::Vec3;

// Stands in for the layer lookup that Load calls; -1 marks an unknown name, which Load must
// report.
int Index(std::string_view name) {
    static const std::vector<std::string> names{"Default", "Ghost", "Floor"};
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

TEST(PhysicsLayerMatrix, IgnorePairsAreSymmetricAndTheWildcardCoversEveryLayer) {
    vt::LayerMatrix m;
    std::vector<std::string> errors;
    m.Load(nlohmann::json::parse(
               R"({"ignore": [["Ghost", "Floor"], ["*", "Ghost"], ["Floor", "Nope"], ["Floor"]]})"),
           Index, errors);
    EXPECT_FALSE(m.Collide(1, 2));
    EXPECT_FALSE(m.Collide(2, 1));
    EXPECT_FALSE(m.Collide(1, 1));
    // Layer 31 has no name here, so the wildcard must reach unnamed layers too.
    EXPECT_FALSE(m.Collide(31, 1));
    // The two malformed entries add a message each and ignore nothing: Floor still meets Default
    // and itself.
    EXPECT_TRUE(m.Collide(0, 2));
    EXPECT_TRUE(m.Collide(2, 2));
    EXPECT_FALSE(m.Collide(0, 32)) << "layers outside 0..31 collide with nothing";
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("unknown layer 'Nope'"), std::string::npos);
    // The position is counted from zero, so [3] is the entry with a single name.
    EXPECT_NE(errors[1].find("[3]"), std::string::npos);
}

TEST(PhysicsLayerMatrix, TheGameLayersLoadFromContent) {
    // Capturing starts before the world is built, so that messages from its construction are
    // counted.
    test::LogCapture logs;
    test::TestWorld w;
    auto& physics = w->System<vt::PhysicsWorld>();
    auto& assets = w->GetAssets();
    EXPECT_EQ(logs.Lines().size(), 0u);
    const int bullet = assets.LayerIndex("Bullet");
    const int enemyBullet = assets.LayerIndex("EnemyBullet");
    for (const char* name : {"Default", "Player", "Enemy", "Wall", "Ground", "Trigger", "Ragdoll", "UI"}) {
        EXPECT_GE(assets.LayerIndex(name), 0) << name;
    }
    EXPECT_FALSE(physics.LayersCollide(bullet, bullet));
    EXPECT_FALSE(physics.LayersCollide(bullet, enemyBullet));
    EXPECT_FALSE(physics.LayersCollide(bullet, assets.LayerIndex("Player")));
    EXPECT_FALSE(physics.LayersCollide(enemyBullet, assets.LayerIndex("Enemy")));
    EXPECT_TRUE(physics.LayersCollide(bullet, assets.LayerIndex("Enemy")));
    EXPECT_TRUE(physics.LayersCollide(enemyBullet, assets.LayerIndex("Player")));
    EXPECT_TRUE(physics.LayersCollide(bullet, assets.LayerIndex("Wall")));
    EXPECT_TRUE(physics.LayersCollide(assets.LayerIndex("Player"), assets.LayerIndex("Trigger")));
}

// Layers 1 (Ghost) and 2 (Floor) ignore each other in this content.
class PhysicsCollisionMatrix : public ::testing::TestWithParam<int> {
protected:
    PhysicsCollisionMatrix() : w(WriteContent()) {}
    const std::filesystem::path& WriteContent() {
        content.Write("settings/layers.json", R"({ "layers": ["Default", "Ghost", "Floor"],
                                                   "ignore": [["Ghost", "Floor"]] })");
        return content.Path();
    }
    // Must stay declared before w: members are built in declaration order, and the initialiser of
    // w writes the layer file into this directory first.
    test::TempDir content;
    test::TestWorld w;
};

TEST_P(PhysicsCollisionMatrix, BodiesAndTriggersOfIgnoringLayersPassThrough) {
    const int layer = GetParam();
    // The parameter is the layer of the box and the probe; floor and zone stay on layer 2, which
    // only layer 1 ignores.
    const bool meets = layer != 1;
    auto& floor = AddCollider<vt::BoxCollider>(w, "Floor", {0, -0.5f, 0}, 2);
    floor.size = {20, 1, 20};
    auto& zone = AddCollider<vt::BoxCollider>(w, "Zone", {5, 0, 0}, 2, true);
    std::vector<std::string> log;
    Listen(zone, log);

    auto& box = AddCollider<vt::BoxCollider>(w, "Box", {0, 2, 0}, layer);
    AddBody(box, false);
    auto& probe = AddCollider<vt::SphereCollider>(w, "Probe", {5, 3, 0}, layer);
    AddBody(probe, true);
    w.Frames(3);
    // The probe starts 3 units above the zone and is moved into it only after some frames, so the
    // entry happens during simulation.
    probe.GetTransform().SetPosition({5, 0, 0});
    w.Advance(2);

    if (meets) {
        EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.03f);
    } else {
        // With nothing to hold it, the box falls about 19.6 units in two seconds, far past this
        // bound.
        EXPECT_LT(box.GetTransform().Position().y, -5.0f);
    }
    // The probe stays in the zone, so an enter is logged and no exit. The zone also overlaps the
    // floor, but neither has a body and that pair must log nothing.
    EXPECT_EQ(log.size(), meets ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsCollisionMatrix, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 1 ? "Ignoring" : "Colliding"; });

}  // namespace
