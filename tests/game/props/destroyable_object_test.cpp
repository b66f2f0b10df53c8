// A destructible object built in code: parts along x with their colliders off and kinematic bodies, a
// solid box over them, pooled bullets of either side, and a soldier whose weapon sees 10 units (so that
// bullets 12 or more away from it break nothing).

#include "game/props/destroyable_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/player/player_shot_system.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_setting.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/pool/object_pool.h"
#include "support/test_world.h"

namespace game {
namespace {

constexpr float SEARCH_DISTANCE = 10;

class DestroyableObjectTest : public ::testing::Test {
protected:
    DestroyableObjectTest() {
        setting.path = "weapons/test_gun.json";
        setting.SearchDistance = SEARCH_DISTANCE;
        w->Register(setting);
        vt::GameObject& player = w.Create("Player");
        Weapon& gun = w.Create("Gun").AddComponent<Weapon>();
        gun.CurrentWeaponSetting = &setting;
        w->BeginBatch();
        shooter = &player.AddComponent<PlayerShotSystem>();
        shooter->MyWeapon = &gun;
        w->EndBatch({&player});
        for (const char* tag : {"Bullet", "EnemyBullet", "Untagged"}) {
            vt::GameObject& b = w.Create(tag);
            b.tag = tag;
            b.AddComponent<vt::SphereCollider>().isTrigger = true;
            b.AddComponent<vt::Rigidbody>().isKinematic = true;
            b.SetActive(false);
            templates[tag] = &b;
        }
    }

    // An object on the wall layer with one part at each x (y 0.5, z 0), before its first frame.
    DestroyableObject& Build(const std::vector<float>& xs) {
        vt::GameObject& root = w.Create("Crate");
        root.layer = 5;
        root.AddComponent<vt::BoxCollider>().size = {40, 2, 2};
        auto& object = root.AddComponent<DestroyableObject>();
        for (size_t i = 0; i < xs.size(); ++i) {
            vt::GameObject& part = w.Create("Part" + std::to_string(i), &root.GetTransform());
            part.GetTransform().SetPosition({xs[i], 0.5f, 0});
            part.layer = 8;
            auto& collider = part.AddComponent<vt::BoxCollider>();
            collider.size = {0.4f, 0.4f, 0.4f};
            collider.SetEnabled(false);
            auto& body = part.AddComponent<vt::Rigidbody>();
            body.isKinematic = true;
            body.useGravity = false;
            object._partsCols.emplace_back(&collider);
            object._partsBody.emplace_back(&body);
        }
        w.Frames(1);
        return object;
    }

    // A bullet of the side's tag reaching the object at `at`.
    vt::GameObject& Hit(DestroyableObject& object, vt::Vec3 at, const char* tag = "Bullet") {
        vt::GameObject& tmpl = *templates.at(tag);
        vt::GameObject& bullet = w->System<vt::ObjectPool>().Spawn(tmpl, at, vt::Quat::Identity());
        object.OnTriggerEnter(*bullet.GetComponent<vt::Collider>());
        return bullet;
    }

    static std::vector<bool> Broken(const DestroyableObject& object) { return object.PartsDestroyed(); }

    test::TestWorld w;
    WeaponSetting setting;
    PlayerShotSystem* shooter = nullptr;
    std::map<std::string, vt::GameObject*> templates;
};

struct BreakCase {
    const char* name;
    const char* tag;
    vt::Vec3 player;
    vt::Vec3 bullet;
    std::vector<bool> broken;  // of parts at x 7.9, 8, 10, 12, 12.5
    bool bulletFliesOn;
};

class BreakTest : public DestroyableObjectTest, public ::testing::WithParamInterface<BreakCase> {};

// The band is two units either side of the bullet, ends included; either side's bullets break parts; a
// bullet 1.2 × the weapon's search distance or more from the soldier vanishes there and breaks nothing;
// anything else is ignored.
TEST_P(BreakTest, PartsWithinTwoOfTheBulletBreak) {
    const BreakCase& c = GetParam();
    shooter->GetTransform().SetPosition(c.player);
    DestroyableObject& object = Build({7.9f, 8, 10, 12, 12.5f});
    vt::GameObject& bullet = Hit(object, c.bullet, c.tag);
    EXPECT_EQ(Broken(object), c.broken);
    EXPECT_EQ(bullet.ActiveSelf(), c.bulletFliesOn);
    const bool any = c.broken != std::vector<bool>(5, false);
    EXPECT_EQ(object.GetGameObject().layer, any ? 0 : 5);
    for (size_t i = 0; i < c.broken.size(); ++i) {
        EXPECT_EQ(object._partsCols[i]->Enabled(), c.broken[i]) << i;
        EXPECT_EQ(object._partsBody[i]->isKinematic, !c.broken[i]) << i;
    }
}

const std::vector<bool> BAND{false, true, true, true, false};
const std::vector<bool> NONE(5, false);

INSTANTIATE_TEST_SUITE_P(
    Cases, BreakTest,
    ::testing::Values(BreakCase{"PlayerBullet", "Bullet", {10, 0, -5}, {10, 0.5f, 0}, BAND, true},
                      BreakCase{
                          "EnemyBulletNearThePlayer", "EnemyBullet", {10, 0, -5}, {10, 0.5f, 0}, BAND, true},
                      BreakCase{"JustWithinReach", "Bullet", {10, 0.5f, -11.99f}, {10, 0.5f, 0}, BAND, true},
                      BreakCase{"AtTheReach", "Bullet", {10, 0.5f, -12}, {10, 0.5f, 0}, NONE, false},
                      BreakCase{"FarEnemyBullet", "EnemyBullet", {10, 0, -30}, {10, 0.5f, 0}, NONE, false},
                      BreakCase{"Untagged", "Untagged", {10, 0, -5}, {10, 0.5f, 0}, NONE, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A second bullet through the gap breaks nothing more and flies on; the object's collider goes out only
// with the hit that breaks its last part.
TEST_F(DestroyableObjectTest, ItBreaksGapByGapAndTheLastPartSwitchesTheColliderOff) {
    shooter->GetTransform().SetPosition({10, 0, -5});
    DestroyableObject& object = Build({7.9f, 8, 10, 12, 12.5f});
    Hit(object, {10, 0.5f, 0});
    vt::GameObject& again = Hit(object, {10.3f, 0.5f, 0});
    EXPECT_EQ(Broken(object), BAND);
    EXPECT_TRUE(again.ActiveSelf());
    auto* own = object.GetComponent<vt::Collider>();
    Hit(object, {6, 0.5f, 0});
    EXPECT_EQ(Broken(object), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(own->Enabled());
    Hit(object, {14, 0.5f, 0});
    EXPECT_EQ(Broken(object), std::vector<bool>(5, true));
    EXPECT_FALSE(own->Enabled());
}

// A broken part flies off at 5 × its offset from the bullet plus (0, 2, 6 × its z offset), spinning
// 5 about the vertical and up to 5 about the others; after 4 s it sinks 7 units over 5 s with its
// collider off, and at 10 s it is switched off.
TEST_F(DestroyableObjectTest, ABrokenPartFliesSinksAndGoesOut) {
    shooter->GetTransform().SetPosition({0, 0, -3});
    DestroyableObject& object = Build({1});
    Hit(object, {0, 0.5f, -1});
    const vt::Rigidbody& body = *object._partsBody[0];
    EXPECT_TRUE(body.useGravity);
    EXPECT_EQ(body.velocity, (vt::Vec3{5, 2, 11}));
    EXPECT_EQ(body.angularVelocity.y, 5);
    EXPECT_LE(std::fabs(body.angularVelocity.x), 5);
    EXPECT_LE(std::fabs(body.angularVelocity.z), 5);
    w.Advance(DestroyableObject::SINK_DELAY + 0.05);
    vt::GameObject& part = body.GetGameObject();
    const float y = part.GetTransform().Position().y;
    EXPECT_FALSE(object._partsCols[0]->Enabled());
    w.Advance(DestroyableObject::SINK_TIME);
    EXPECT_NEAR(part.GetTransform().Position().y, y - DestroyableObject::SINK_DEPTH, 0.3f);
    EXPECT_TRUE(part.ActiveSelf());
    w.Advance(DestroyableObject::PART_LIFETIME - DestroyableObject::SINK_DELAY -
              DestroyableObject::SINK_TIME);
    EXPECT_FALSE(part.ActiveSelf());
}

struct VelocityCase {
    vt::Vec3 part, bullet, expected;
};

class PartVelocityTest : public ::testing::TestWithParam<VelocityCase> {};

TEST_P(PartVelocityTest, IsFiveTimesTheOffsetLiftedAndPushedOnAlongZ) {
    const VelocityCase& c = GetParam();
    EXPECT_EQ(DestroyableObject::PartVelocity(c.part, c.bullet), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PartVelocityTest,
                         ::testing::Values(VelocityCase{{1, 2, 3}, {0, 0, 0}, {5, 12, 33}},
                                           VelocityCase{{10, 0.5f, 0}, {10, 0.5f, 0}, {0, 2, 0}},
                                           VelocityCase{{8, 1, -2}, {10, 0, 1}, {-10, 7, -33}}));

TEST(DestroyableObjectContent, PartsListsOfDifferentLengthsAreALoadError) {
    test::TempDir content;
    content.Write("scenes/Crate.json", R"({ "objects": [
      { "name": "Crate", "components": [ { "type": "BoxCollider", "isTrigger": true },
        { "type": "DestroyableObject", "_partsBody": ["Crate/Part#Rigidbody"], "_partsCols": [] } ],
        "children": [ { "name": "Part", "components": [ { "type": "BoxCollider" }, { "type": "Rigidbody" } ] } ] }
    ] })");
    test::TestWorld w(content.Path());
    w->LoadScene("Crate");
    ASSERT_EQ(w->SceneErrors().size(), 1u);
    EXPECT_NE(w->SceneErrors()[0].find("Crate.json: Crate"), std::string::npos) << w->SceneErrors()[0];
    EXPECT_NE(w->SceneErrors()[0].find("same parts"), std::string::npos);
}

}  // namespace
}  // namespace game
