// A wall built in code with a decal template per material, and pooled bullets of either side reaching
// it through the physics scene or handed to it directly.

#include "game/props/solid_wall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/pool/object_pool.h"
#include "support/test_world.h"

namespace game {
namespace {

class SolidWallTest : public ::testing::Test {
protected:
    SolidWallTest() {
        vt::GameObject& root = w.Create("Wall");
        root.layer = 5;
        root.GetTransform().SetPosition({0, 1.5f, 10});
        root.AddComponent<vt::BoxCollider>().size = {20, 3, 0.5f};
        wall = &root.AddComponent<SolidWall>();
        for (const char* name : {"Glass", "Metal", "Stone", "Wood"}) {
            vt::GameObject& decal = w.Create(std::string("Decal") + name);
            decal.SetActive(false);
            decal.tag = name;
            wall->_decals.emplace_back(&decal);
        }
        for (const char* tag : {"Bullet", "EnemyBullet", "Untagged"}) {
            vt::GameObject& b = w.Create(tag);
            b.tag = tag;
            b.layer = std::string(tag) == "EnemyBullet" ? 4 : 3;
            auto& sphere = b.AddComponent<vt::SphereCollider>();
            sphere.isTrigger = true;
            sphere.radius = 0.08f;
            b.AddComponent<vt::Rigidbody>().isKinematic = true;
            b.SetActive(false);
            templates.push_back(&b);
        }
        w.Frames(1);
    }

    vt::GameObject& Bullet(size_t side, vt::Vec3 at) {
        return w->System<vt::ObjectPool>().Spawn(*templates[side], at, vt::Quat::Euler(0, 30, 0));
    }
    size_t FreeDecals(DecalType type) {
        return w->System<vt::ObjectPool>().FreeCount(*wall->_decals[static_cast<size_t>(type)]);
    }
    // The active copies of a decal template.
    std::vector<vt::GameObject*> Decals(DecalType type) {
        std::vector<vt::GameObject*> out;
        w->FindAllWithTag(wall->_decals[static_cast<size_t>(type)]->tag, out);
        return out;
    }

    test::TestWorld w;
    SolidWall* wall = nullptr;
    std::vector<vt::GameObject*> templates;
};

class DecalTypeTest : public SolidWallTest, public ::testing::WithParamInterface<DecalType> {};

// A bullet of either side that flies into the wall is gone and leaves the hole of the wall's material
// where it struck, with the bullet's heading, a little above or below its line; the hole goes back to
// the pool 5 s later.
TEST_P(DecalTypeTest, ABulletFlyingInIsSwallowedAndLeavesTheHoleOfTheMaterial) {
    wall->_type = GetParam();
    for (size_t side : {0u, 1u}) {
        vt::GameObject& bullet = Bullet(side, {2, 1.2f, 8});
        const vt::Vec3 at = bullet.GetTransform().Position() + vt::Vec3{0, 0, 1.9f};
        bullet.GetTransform().SetPosition(at);  // into the wall within one step
        w.Frames(2);
        EXPECT_FALSE(bullet.ActiveSelf()) << side;
        const std::vector<vt::GameObject*> decals = Decals(GetParam());
        ASSERT_EQ(decals.size(), side + 1);
        const vt::Transform& hole = decals.back()->GetTransform();
        EXPECT_FLOAT_EQ(hole.Position().x, at.x);
        EXPECT_FLOAT_EQ(hole.Position().z, at.z);
        EXPECT_LE(std::fabs(hole.Position().y - at.y), SolidWall::DECAL_HEIGHT_SPREAD);
        EXPECT_NEAR(hole.EulerAngles().y, 30, 1e-3f);
    }
    for (DecalType other : {DecalType::Glass, DecalType::Metal, DecalType::Stone, DecalType::Wood}) {
        if (other != GetParam()) {
            EXPECT_TRUE(Decals(other).empty());
        }
    }
    w.Advance(SolidWall::DECAL_LIFETIME - 0.1);
    EXPECT_EQ(Decals(GetParam()).size(), 2u);
    w.Advance(0.2);
    EXPECT_TRUE(Decals(GetParam()).empty());
    EXPECT_EQ(FreeDecals(GetParam()), 2u);
}

INSTANTIATE_TEST_SUITE_P(Types, DecalTypeTest,
                         ::testing::Values(DecalType::Glass, DecalType::Metal, DecalType::Stone,
                                           DecalType::Wood));

struct SwallowCase {
    const char* name;
    bool useDecal;
    size_t decals;  // templates authored, in type order
    size_t side;    // 0 the player's, 1 an enemy's, 2 untagged
    bool swallowed;
    size_t holes;
};

class SwallowTest : public SolidWallTest, public ::testing::WithParamInterface<SwallowCase> {};

// Without decals a wall still swallows every bullet; a type past the authored templates leaves no hole;
// anything that is not a bullet is left alone.
TEST_P(SwallowTest, WhatTheWallDoesWithWhatReachesIt) {
    const SwallowCase& c = GetParam();
    wall->_type = DecalType::Wood;
    wall->_useDecal = c.useDecal;
    wall->_decals.resize(c.decals);
    vt::GameObject& bullet = Bullet(c.side, {0, 1, 9.8f});
    wall->OnTriggerEnter(*bullet.GetComponent<vt::Collider>());
    EXPECT_EQ(bullet.ActiveSelf(), !c.swallowed);
    std::vector<vt::GameObject*> holes;
    w->FindAllWithTag("Wood", holes);
    EXPECT_EQ(holes.size(), c.holes);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwallowTest,
                         ::testing::Values(SwallowCase{"Marked", true, 4, 0, true, 1},
                                           SwallowCase{"NoDecal", false, 4, 0, true, 0},
                                           SwallowCase{"NoTemplateForItsType", true, 3, 1, true, 0},
                                           SwallowCase{"NotABullet", true, 4, 2, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bullet that two walls caught in the same step (a corner) is swallowed once and leaves one hole.
TEST_F(SolidWallTest, ABulletCaughtTwiceLeavesOneHole) {
    wall->_type = DecalType::Metal;
    vt::GameObject& bullet = Bullet(0, {0, 1, 9.8f});
    wall->OnTriggerEnter(*bullet.GetComponent<vt::Collider>());
    wall->OnTriggerEnter(*bullet.GetComponent<vt::Collider>());
    EXPECT_EQ(Decals(DecalType::Metal).size(), 1u);
}

TEST(SolidWallContent, AMarkingWallWithoutTheTemplateOfItsTypeIsALoadError) {
    test::TempDir content;
    content.Write("scenes/Walls.json", R"({ "objects": [
      { "name": "Marked", "components": [ { "type": "BoxCollider" }, { "type": "SolidWall", "_type": "Wood" } ] },
      { "name": "Plain", "components": [ { "type": "BoxCollider" },
        { "type": "SolidWall", "_type": "Wood", "_useDecal": false } ] }
    ] })");
    test::TestWorld w(content.Path());
    w->LoadScene("Walls");
    ASSERT_EQ(w->SceneErrors().size(), 1u);
    EXPECT_NE(w->SceneErrors()[0].find("Walls.json: Marked"), std::string::npos) << w->SceneErrors()[0];
    EXPECT_NE(w->SceneErrors()[0].find("no template"), std::string::npos);
}

}  // namespace
}  // namespace game
