// The weapon in the soldier's hands: room start by scene kind, the late per-frame fire rule, reloading
// (empty, tapped, by itself), the room's magazine and reload factors, stand swaps, hand poses, the finish,
// death and revive, pause, and the room controller reaching all of it.

#include "game/player/player_shot_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/level/game_manager.h"
#include "game/player/player_accuracy_system.h"
#include "game/player/player_test_world.h"
#include "game/state/global_game_manager.h"
#include "game/weapons/bullet.h"
#include "game/weapons/weapon.h"
#include "platform/physics/rigidbody.h"
#include "platform/pool/object_pool.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"

namespace game {
namespace {

using test_player::AddBox;

// ---------------------------------------------------------------- pure rules

struct FireCase {
    const char* name;
    bool ready, hasTarget;
    ShotSystemState state;
    float angle;
    bool holdsWeapon;
    int32_t magazine;
    bool fires;
};

class FireRuleTest : public ::testing::TestWithParam<FireCase> {};

TEST_P(FireRuleTest, FiresOnlyWhenEveryConditionHolds) {
    const FireCase& c = GetParam();
    EXPECT_EQ(PlayerShotSystem::MayFire(c.ready, c.hasTarget, c.state, c.angle, c.holdsWeapon, c.magazine),
              c.fires);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FireRuleTest,
    ::testing::Values(FireCase{"AllHold", true, true, ShotSystemState::Shooting, 24.9f, true, 1, true},
                      FireCase{"NotReady", false, true, ShotSystemState::Shooting, 0, true, 5, false},
                      FireCase{"NoTarget", true, false, ShotSystemState::Shooting, 0, true, 5, false},
                      FireCase{"Reloading", true, true, ShotSystemState::Reloading, 0, true, 5, false},
                      FireCase{"Paused", true, true, ShotSystemState::Empty, 0, true, 5, false},
                      FireCase{"TurnOf25Degrees", true, true, ShotSystemState::Shooting, 25, true, 5, false},
                      FireCase{"NoWeapon", true, true, ShotSystemState::Shooting, 0, false, 5, false},
                      FireCase{"EmptyMagazine", true, true, ShotSystemState::Shooting, 0, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct MagazineCase {
    const char* name;
    int32_t size;
    float koef;
    int32_t reloaded, taken;
};

class MagazineRuleTest : public ::testing::TestWithParam<MagazineCase> {};

TEST_P(MagazineRuleTest, AReloadTruncatesAndATakenWeaponRoundsUp) {
    const MagazineCase& c = GetParam();
    EXPECT_EQ(PlayerShotSystem::ReloadedMagazine(c.size, c.koef), c.reloaded);
    EXPECT_EQ(PlayerShotSystem::TakenMagazine(c.size, c.koef), c.taken);
}

INSTANTIATE_TEST_SUITE_P(Cases, MagazineRuleTest,
                         ::testing::Values(MagazineCase{"Seven", 7, 1.5f, 10, 11},
                                           MagazineCase{"Neutral", 8, 1, 8, 8},
                                           MagazineCase{"HugeSaturates", 2000000000, 100,
                                                        std::numeric_limits<int32_t>::max(),
                                                        std::numeric_limits<int32_t>::max()}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- scenes

// Stands in for an in-level weapon stand: hands over its weapon and records what it was given.
class FakeStand : public vt::Component, public WeaponStandLink {
    VT_TYPE(FakeStand, vt::Component)

public:
    vt::Ref<Weapon> hanging, prefab;
    int given = 0, returned = 0;
    vt::Ref<vt::GameObject> taken;

    Weapon* StandWeapon() const override { return hanging.Get(); }
    Weapon* WeaponPrefabLink() const override { return prefab.Get(); }
    void GetWeapon() override { ++given; }
    void TakeWeaponFromHand(vt::GameObject& lastWeapon) override { taken = lastWeapon; }
    void ReturnWeapon(vt::Transform&) override { ++returned; }
};

VT_REFLECT(FakeStand) {}

// A soldier with its search sphere, shooting and accuracy systems, in a room of the given kind, with the
// game state's weapon a code-built gun (magazine 8, reload 1 s, fires every frame).
class ShotSceneTest : public ::testing::Test {
protected:
    ShotSceneTest() {
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        setting.path = "weapons/test_gun.json";
        setting.MagazineSize = 8;
        setting.ReloadingDelay = 1;
        setting.FireRate = 0.01f;
        setting.Accuracy = 0.1f;
        setting.SearchDistance = 15;
        w->Register(setting);
        game = &w.Create("Game").AddComponent<GlobalGameManager>();
        gunTemplate = &MakeGun("GunTemplate");
        game->CurrentWeapon = gunTemplate;
        vt::GameObject& player = soldier.movement->GetGameObject();
        hand = &w.Create("Hand", soldier.model).GetTransform();
        hand->SetLocalPosition({0.3f, 0.5f, 0.4f});  // level with the enemies' boxes: bullets fly level
        w->BeginBatch();
        shot = &player.AddComponent<PlayerShotSystem>();
        shot->_pistolSpawnPoints = {hand};
        shot->_weaponRagdollForce = {12, 20, 14, 16, 30, 25};
        accuracy = &player.AddComponent<PlayerAccuracySystem>();
        w->EndBatch({&player});
    }
    Weapon& MakeGun(const std::string& name, WeaponType type = WeaponType::Pistol, int number = 1) {
        Weapon& gun = w.Create(name).AddComponent<Weapon>();
        gun.CurrentWeaponSetting = &setting;
        gun.Type = type;
        gun.WeaponNumber = number;
        return gun;
    }
    // Starts the room; its own enemy and ability sequence is held back, the tests drive it.
    void StartRoom(GameState state = GameState::Default) {
        room.State = state;
        w.Frames(1);
        room.CancelInvoke();
    }
    // Faces an enemy as the movement does when the search finds it.
    void Face(vt::GameObject& enemy) { soldier.movement->SetEnemyTarget(enemy.GetTransform()); }
    void FireDownTo(int32_t rounds) {
        for (int i = 0; i < 600 && shot->CurrentMagazine() > rounds; ++i) w.Frames(1);
        ASSERT_EQ(shot->CurrentMagazine(), rounds);
    }

    test::TestWorld w;
    WeaponSetting setting;
    GlobalGameManager* game = nullptr;
    GameManager& room = test_player::MakeRoom(w);
    test_player::Soldier soldier = test_player::MakeSoldier(w);
    test_player::Search search = test_player::AddSearch(w, soldier);
    vt::GameObject& nearEnemy = AddBox(w, "NearEnemy", {0, 0, 8}, true);
    Weapon* gunTemplate = nullptr;
    vt::Transform* hand = nullptr;
    PlayerShotSystem* shot = nullptr;
    PlayerAccuracySystem* accuracy = nullptr;
};

// --- room start

struct StartCase {
    const char* name;
    GameState state;
    bool autoTraining;
    bool armed;
};

class RoomStartTest : public ShotSceneTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(RoomStartTest, TheSceneKindDecidesWhetherTheSoldierStartsArmed) {
    const StartCase& c = GetParam();
    room.AutoTraining = c.autoTraining;
    StartRoom(c.state);
    EXPECT_FALSE(shot->IsReadyToShot());
    ASSERT_EQ(shot->MyWeapon != nullptr, c.armed);
    if (!c.armed) {
        EXPECT_EQ(shot->MyState, ShotSystemState::Empty);
        return;
    }
    vt::GameObject* held = shot->WeaponObject();
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, &gunTemplate->GetGameObject());  // a copy, not the template
    EXPECT_EQ(held->GetTransform().Parent(), hand);
    EXPECT_EQ(held->GetTransform().LocalPosition(), vt::Vec3::Zero());
    EXPECT_EQ(shot->MyState, ShotSystemState::Shooting);
    EXPECT_EQ(shot->MagazineSize(), 8);
    EXPECT_EQ(shot->CurrentMagazine(), 8);
    EXPECT_FLOAT_EQ(search.sphere->GetTransform().LocalScale().x, 15);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RoomStartTest,
                         ::testing::Values(StartCase{"Default", GameState::Default, false, true},
                                           StartCase{"Arena", GameState::Arena, false, true},
                                           StartCase{"ArenaSelfPlay", GameState::Arena, true, false},
                                           StartCase{"Tutorial", GameState::Tutorial, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotSceneTest, ARegularRoomUsesTheCategorysFavouriteModelsUpgradeLevelAndSkin) {
    game->weaponData.favouriteWeapons[0] = 2;  // the third pistol, whatever model the template is
    game->weaponData.pistolLevels[2] = 41;     // k = 2: twice the magazine
    game->weaponData.pistolFavouriteSkins[2] = 1;
    vt::Material plain, painted;
    w->Register(plain);
    w->Register(painted);
    gunTemplate->_lowResSkinMaterials = {&plain, &painted};
    auto& body = w.Create("Body", &gunTemplate->GetTransform()).AddComponent<vt::MeshRenderer>();
    body.SetMaterial(&plain);
    gunTemplate->_meshesToPaint = {&body};
    StartRoom();
    ASSERT_NE(shot->MyWeapon, nullptr);
    EXPECT_EQ(shot->MyWeapon->UpgradeLevel(), 41);
    EXPECT_EQ(shot->MagazineSize(), 16);
    ASSERT_EQ(shot->MyWeapon->_meshesToPaint.size(), 1u);
    EXPECT_EQ(shot->MyWeapon->_meshesToPaint[0]->SharedMaterial(), &painted);
    EXPECT_EQ(body.SharedMaterial(), &plain);  // the template keeps its paint
    EXPECT_EQ(game->LastWeapon.Get(), gunTemplate);
}

// --- firing

TEST_F(ShotSceneTest, ANewTargetIsNotShotAtDuringItsFirstHalfSecond) {
    StartRoom();
    Face(nearEnemy);
    w.Advance(0.45);
    EXPECT_FALSE(shot->IsReadyToShot());
    EXPECT_EQ(shot->CurrentMagazine(), 8);
    w.Advance(0.1);
    EXPECT_TRUE(shot->IsReadyToShot());
    EXPECT_LT(shot->CurrentMagazine(), 8);
}

TEST_F(ShotSceneTest, ATurnOf25DegreesOrMoreHoldsFireUntilItSettles) {
    StartRoom();
    Face(nearEnemy);
    w.Advance(0.55);
    vt::GameObject& behind = AddBox(w, "Behind", {0, 0, -8}, true);
    const int32_t before = shot->CurrentMagazine();
    ASSERT_GT(before, 2);
    Face(behind);  // already facing: no new half-second wait, only the turn
    w.Frames(3);
    EXPECT_GE(soldier.movement->CurrentTargetAngle, 25);
    EXPECT_EQ(shot->CurrentMagazine(), before);
    for (int i = 0; i < 30 && shot->CurrentMagazine() == before; ++i) w.Frames(1);
    EXPECT_LT(soldier.movement->CurrentTargetAngle, 25);
    EXPECT_EQ(shot->CurrentMagazine(), before - 1);
}

// --- reloading

TEST_F(ShotSceneTest, AnEmptyMagazineReloadsWithTheRoomsFactorsTruncatingTheNewCount) {
    setting.MagazineSize = 7;
    StartRoom();
    room.AbilityData.MagazineSizeKoef = 1.5f;
    room.AbilityData.ReloadTimerKoef = 2;  // T = 2 s
    Face(nearEnemy);
    w.Advance(0.5);
    FireDownTo(0);
    EXPECT_EQ(shot->MyState, ShotSystemState::Reloading);
    EXPECT_FALSE(shot->IsReadyToShot());
    w.Advance(2.0);
    EXPECT_EQ(shot->MyState, ShotSystemState::Reloading);
    w.Advance(0.15);
    EXPECT_EQ(shot->MyState, ShotSystemState::Shooting);
    EXPECT_EQ(shot->CurrentMagazine(), 10);
    EXPECT_EQ(shot->MagazineSize(), 7);
    EXPECT_FALSE(shot->IsReadyToShot());
    w.Advance(0.5);
    EXPECT_TRUE(shot->IsReadyToShot());
}

TEST_F(ShotSceneTest, ATapReloadsOnlyAPartlyEmptyMagazineOnce) {
    StartRoom();
    shot->TryToTapReloading();
    EXPECT_EQ(shot->MyState, ShotSystemState::Shooting);  // full: nothing to do
    Face(nearEnemy);
    w.Advance(0.5);
    FireDownTo(5);
    soldier.movement->SetNoTarget();
    shot->TryToTapReloading();
    EXPECT_EQ(shot->MyState, ShotSystemState::Reloading);
    w.Advance(1.15);
    EXPECT_EQ(shot->CurrentMagazine(), 8);
}

TEST_F(ShotSceneTest, PausedDuringAReloadTheStateComesBackShootingAndTheFinishStillRefills) {
    StartRoom();
    Face(nearEnemy);
    w.Advance(0.5);
    FireDownTo(4);
    soldier.movement->SetNoTarget();
    shot->TryToTapReloading();
    ASSERT_EQ(shot->MyState, ShotSystemState::Reloading);
    ASSERT_TRUE(room.PauseGame());
    EXPECT_EQ(shot->MyState, ShotSystemState::Empty);
    room.ContinueGame();
    EXPECT_EQ(shot->MyState, ShotSystemState::Shooting);
    EXPECT_EQ(shot->CurrentMagazine(), 4);
    w.Advance(1.15);
    EXPECT_EQ(shot->CurrentMagazine(), 8);
}

struct AutoReloadCase {
    const char* name;
    bool enemyInSphere;
    bool weaponPutAway;
    bool reloads;
};

class AutoReloadTest : public ShotSceneTest, public ::testing::WithParamInterface<AutoReloadCase> {};

TEST_P(AutoReloadTest, UnderHalfAMagazineWithNoTargetAndNoEnemyNearReloadsWithin1sOfTheCheck) {
    const AutoReloadCase& c = GetParam();
    StartRoom();
    Face(nearEnemy);
    w.Advance(0.5);
    FireDownTo(3);
    soldier.movement->SetNoTarget();
    if (!c.enemyInSphere) nearEnemy.GetTransform().SetPosition({0, 0, 100});
    if (c.weaponPutAway) shot->DisableWeaponOnFinish();
    w.Advance(0.1);
    ASSERT_EQ(search.sphere->ActiveEnemyList.size(), c.enemyInSphere ? 1u : 0u);
    ASSERT_EQ(shot->CurrentMagazine(), 3);
    // The first check comes 5 s after the room start, then every second.
    w.Advance(5.0 - w->Time() + 1.0);
    EXPECT_EQ(shot->MyState, c.reloads ? ShotSystemState::Reloading : ShotSystemState::Shooting);
    w.Advance(1.2);
    EXPECT_EQ(shot->CurrentMagazine(), c.reloads ? 8 : 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoReloadTest,
                         ::testing::Values(AutoReloadCase{"NoEnemyNear", false, false, true},
                                           AutoReloadCase{"EnemyInSphere", true, false, false},
                                           AutoReloadCase{"WeaponPutAway", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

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

    shot->ChangeWeaponButtonClick(stand);
    EXPECT_EQ(stand.given, 1);
    EXPECT_EQ(stand.returned, 0);  // the pistol came from the game state, not from a stand
    EXPECT_EQ(stand.taken.Get(), before);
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

    // The next swap gives the stand it came from its weapon back.
    shot->ChangeWeaponButtonClick(stand);
    EXPECT_EQ(stand.returned, 1);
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
