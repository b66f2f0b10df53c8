// The weapon in the soldier's hands, with its partners: stand swaps, hand poses, the ragdoll push, the
// room controller's finish, death, revive, pause and boss phrase, and a real pistol's pooled bullets.

#include <gtest/gtest.h>

#include <cmath>

#include "game/player/player_shot_system.h"
#include "game/player/shot_scene_test_world.h"
#include "game/weapons/bullet.h"
#include "platform/physics/rigidbody.h"
#include "platform/pool/object_pool.h"

namespace game {
namespace {

using test_player::AddBox;
using test_player::ShotSceneTest;

// Stands in for an in-level weapon stand: hands over its weapon and records what it was given.
class FakeStand : public vt::Component, public WeaponStandLink {
    VT_TYPE(FakeStand, vt::Component)

public:
    vt::Ref<Weapon> hanging, prefab;
    int given = 0, returned = 0;
    vt::Ref<vt::GameObject> taken;
    vt::Ref<Weapon> takenTemplate;

    Weapon* StandWeapon() const override { return hanging.Get(); }
    Weapon* StandTemplate() const override { return prefab.Get(); }
    void GetWeapon() override { ++given; }
    void TakeWeaponFromHand(vt::GameObject& lastWeapon, Weapon* lastTemplate) override {
        taken = lastWeapon;
        takenTemplate = lastTemplate;
    }
    void ReturnWeapon(vt::Transform&) override { ++returned; }
};

VT_REFLECT(FakeStand) {}

// --- stands

TEST_F(ShotSceneTest, AStandsWeaponReplacesTheHeldOneWithARoundedUpMagazine) {
    StartRoom();
    room.AbilityData.MagazineSizeKoef = 1.5f;
    WeaponSetting standSetting;
    standSetting.path = "weapons/stand_gun.json";
    standSetting.MagazineSize = 7;
    standSetting.SearchDistance = 22;
    w->Register(standSetting);
    vt::GameObject& standObject = w.Create("Stand");
    standObject.GetTransform().SetPosition({3, 1, 2});
    FakeStand& stand = standObject.AddComponent<FakeStand>();
    Weapon& hanging = MakeGun("Hanging", WeaponType::Shotgun, 1);
    hanging.CurrentWeaponSetting = &standSetting;
    hanging.GetTransform().SetPosition({3, 1, 2});
    stand.hanging = &hanging;
    stand.prefab = &MakeGun("ShotgunTemplate", WeaponType::Shotgun, 1);
    vt::Transform& shotgunHand = w.Create("ShotgunHand", soldier.model).GetTransform();
    shot->_shotgunSpawnPoints = {&shotgunHand};
    vt::GameObject* before = shot->WeaponObject();
    Weapon* startTemplate = game->CurrentWeapon.Get();

    shot->ChangeWeaponButtonClick(stand);
    EXPECT_EQ(stand.given, 1);
    EXPECT_EQ(stand.returned, 0);  // the pistol came from the game state, not from a stand
    EXPECT_EQ(stand.taken.Get(), before);
    EXPECT_EQ(stand.takenTemplate.Get(), startTemplate);  // the template the pistol was built from
    EXPECT_EQ(game->CurrentWeapon.Get(), stand.prefab.Get());
    EXPECT_EQ(game->progressData.CurrentWeaponType, 2);
    EXPECT_EQ(shot->MagazineSize(), 7);
    EXPECT_EQ(shot->CurrentMagazine(), 11);
    EXPECT_EQ(shot->MyState, ShotSystemState::Shooting);
    EXPECT_FLOAT_EQ(search.sphere->GetTransform().LocalScale().x, 22);
    vt::GameObject* held = shot->WeaponObject();
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, &hanging.GetGameObject());
    w.Advance(0.4);  // flies into the hand
    EXPECT_EQ(held->GetTransform().Parent(), &shotgunHand);

    // The next swap gives the stand it came from its weapon back; a stand without a template keeps the
    // game state's weapon for the next room.
    Weapon* shotgunTemplate = stand.prefab.Get();
    stand.prefab = nullptr;
    shot->ChangeWeaponButtonClick(stand);
    EXPECT_EQ(stand.returned, 1);
    EXPECT_EQ(stand.takenTemplate.Get(), shotgunTemplate);
    EXPECT_NE(game->CurrentWeapon.Get(), nullptr);
}

// --- poses, push, finish, death, revive

struct PoseCase {
    const char* name;
    bool idle, walk;
    vt::Vec3 expected;
};

class HandPoseTest : public ShotSceneTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(HandPoseTest, TheWeaponTakesThePoseOfTheAnimation) {
    vt::Transform& idle = w.Create("Idle").GetTransform();
    idle.SetLocalPosition({0, 0.1f, 0});
    vt::Transform& move = w.Create("Move").GetTransform();
    move.SetLocalPosition({0, 0, 0.2f});
    shot->_pistolIdlePoints = {&idle};
    shot->_pistolMovePoints = {&move};
    StartRoom();
    shot->ChangeWeaponHandPosition(GetParam().idle, GetParam().walk);
    EXPECT_EQ(shot->WeaponObject()->GetTransform().LocalPosition(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Poses, HandPoseTest,
                         ::testing::Values(PoseCase{"Idle", true, false, {0, 0.1f, 0}},
                                           PoseCase{"Walk", false, true, {0, 0, 0.2f}},
                                           PoseCase{"Neither", false, false, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotSceneTest, TheRagdollPushIsTheHeldCategorysOr10WithoutAWeapon) {
    StartRoom(GameState::Tutorial);
    EXPECT_EQ(shot->GetRagdollForce(), 10);
    shot->MyWeapon = gunTemplate;
    EXPECT_EQ(shot->GetRagdollForce(), 12);
}

TEST_F(ShotSceneTest, ClearingTheRoomPutsTheWeaponAwayAndStopsReloads) {
    StartRoom();
    Face(nearEnemy);
    w.Advance(0.5);
    FireDownTo(5);
    room.SetEnemyCount(0);
    EXPECT_FALSE(shot->HasTarget());
    EXPECT_FALSE(shot->IsWeaponEnabled());
    w.Advance(0.6);
    EXPECT_EQ(shot->WeaponObject()->GetTransform().LocalScale(), vt::Vec3::Zero());
    shot->TryToTapReloading();
    EXPECT_EQ(shot->MyState, ShotSystemState::Shooting);
    EXPECT_EQ(shot->CurrentMagazine(), 5);
}

TEST_F(ShotSceneTest, DeathThrowsALooseCopyAndReviveGivesTheWeaponBackFull) {
    StartRoom();
    Face(nearEnemy);
    w.Advance(0.5);
    FireDownTo(5);
    room.PlayerOnGameOver();
    EXPECT_EQ(shot->MyState, ShotSystemState::Empty);
    EXPECT_FALSE(shot->HasTarget());
    EXPECT_FALSE(shot->IsReadyToShot());
    EXPECT_EQ(shot->CurrentMagazine(), 0);
    EXPECT_FALSE(shot->WeaponObject()->ActiveSelf());
    vt::GameObject* copy = shot->WeaponCopy();
    ASSERT_NE(copy, nullptr);
    const vt::Rigidbody* body = copy->GetComponent<vt::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    EXPECT_FLOAT_EQ(body->velocity.y, 20);
    EXPECT_LE(std::fabs(body->velocity.x), 16);
    EXPECT_LE(std::fabs(body->velocity.z), 14);
    EXPECT_FLOAT_EQ(body->angularVelocity.y, 4);

    room.RevivePlayer();
    EXPECT_EQ(shot->MyState, ShotSystemState::Shooting);
    EXPECT_EQ(shot->CurrentMagazine(), 8);
    EXPECT_TRUE(shot->HasTarget());
    EXPECT_TRUE(shot->WeaponObject()->ActiveSelf());
    EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(ShotSceneTest, TheBossPhraseHoldsFireForItsLength) {
    StartRoom();
    Face(nearEnemy);
    w.Advance(0.5);
    room.ShowBossPhrase();
    const int32_t held = shot->CurrentMagazine();
    w.Advance(1);
    EXPECT_EQ(shot->CurrentMagazine(), held);
    w.Advance(4);  // the phrase is over: the target is faced again and shot at
    EXPECT_LT(shot->CurrentMagazine(), held);
}

TEST_F(ShotSceneTest, APauseDuringTheBossPhraseStillGivesTheSoldierItsShootingBack) {
    StartRoom();
    Face(nearEnemy);
    w.Advance(0.5);
    room.ShowBossPhrase();
    ASSERT_TRUE(room.PauseGame());
    w.Advance(5);  // the phrase ends while the game is paused
    EXPECT_EQ(shot->MyState, ShotSystemState::Empty);
    room.ContinueGame();
    EXPECT_EQ(shot->MyState, ShotSystemState::Shooting);
    EXPECT_TRUE(shot->HasTarget());
}

// --- a real weapon

// Takes the player's bullets that reach it and returns them to the pool.
class ShotCatcher : public vt::Component {
    VT_TYPE(ShotCatcher, vt::Component)

public:
    int hits = 0;
    void OnTriggerEnter(vt::Collider& other) override {
        if (!other.GetGameObject().CompareTag("Bullet")) return;
        ++hits;
        GetWorld().System<vt::ObjectPool>().Return(other.GetGameObject());
    }
};

VT_REFLECT(ShotCatcher) {}

// A soldier with the first pistol fires a few shots at a wide enemy 6 units ahead.
class RealPistolTest : public ShotSceneTest {
protected:
    void FireAVolley() {
        vt::GameObject* prefab = w->GetAssets().LoadPrefab("prefabs/weapons/pistol_1.json");
        ASSERT_NE(prefab, nullptr);
        game->CurrentWeapon = prefab->GetComponent<Weapon>();
        StartRoom();
        // Wide enough for the pistol's spread from the hand beside the body.
        vt::GameObject& enemy = AddBox(w, "WideEnemy", {0, 0, 6}, true, {4, 2, 1});
        catcher = &enemy.AddComponent<ShotCatcher>();
        Face(enemy);
        w.Advance(0.5 + 5 * shot->MyWeapon->ActiveWeaponSetting().FireRate);
        soldier.movement->SetNoTarget();
        fired = shot->MagazineSize() - shot->CurrentMagazine();
        ASSERT_GE(fired, 3);
        w.Advance(1);
    }
    ShotCatcher* catcher = nullptr;
    int32_t fired = 0;
};

TEST_F(RealPistolTest, EveryPooledBulletHitsTheFacedEnemyAndComesBack) {
    FireAVolley();
    EXPECT_EQ(catcher->hits, fired);
    // The shots reused the bullets that came back to the pool, and all of them are back.
    const vt::GameObject& bulletTemplate = shot->MyWeapon->_bulletPrefab->GetGameObject();
    size_t copies = 0;
    for (const auto& g : w->Objects())
        if (g.get() != &bulletTemplate && g->CompareTag("Bullet") && g->GetComponent<Bullet>()) ++copies;
    EXPECT_LT(copies, static_cast<size_t>(catcher->hits));
    EXPECT_EQ(w->System<vt::ObjectPool>().FreeCount(bulletTemplate), copies);
}

TEST_F(RealPistolTest, TheBulletsFlyWithTheSoldiersCurrentInaccuracy) {
    accuracy->DistanceKoef = 0.001f;  // every metre to the target widens the miss enormously
    FireAVolley();
    EXPECT_LT(catcher->hits, fired);
}

}  // namespace
}  // namespace game
