// The weapon in the soldier's hands, its own rules: room start by scene kind, the late per-frame fire rule,
// and reloading (empty, tapped, by itself) with the room's magazine and reload factors.

#include "game/player/player_shot_system.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/player/shot_scene_test_world.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

using test_player::AddBox;
using test_player::ShotSceneTest;

// ---------------------------------------------------------------- pure rules

struct FireCase {
    const char* name;
    bool ready, hasTarget;
    ShotSystemState state;
    // Degrees still to turn towards the target; the limit is exclusive, so 24.9 fires and 25 does
    // not.
    float angle;
    bool holdsWeapon;
    int32_t magazine;
    bool fires;
};

class FireRuleTest : public ::testing::TestWithParam<FireCase> {};

// MayFire is called on the class with plain values, so the rule is checked without a room, a
// soldier or a weapon.
TEST_P(FireRuleTest, FiresOnlyWhenEveryConditionHolds) {
    const FireCase& c = GetParam();
    EXPECT_EQ(PlayerShotSystem::MayFire(c.ready, c.hasTarget, c.state, c.angle, c.holdsWeapon, c.magazine),
              c.fires);
}

// Each row after the first breaks a single condition and keeps the others good, so a failing row
// names the check that was lost.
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
    // The same size and factor give two counts: 7 * 1.5 = 10.5 becomes 10 after a reload and 11
    // for a weapon just taken.
    int32_t reloaded, taken;
};

class MagazineRuleTest : public ::testing::TestWithParam<MagazineCase> {};

TEST_P(MagazineRuleTest, AReloadTruncatesAndATakenWeaponRoundsUp) {
    const MagazineCase& c = GetParam();
    EXPECT_EQ(PlayerShotSystem::ReloadedMagazine(c.size, c.koef), c.reloaded);
    EXPECT_EQ(PlayerShotSystem::TakenMagazine(c.size, c.koef), c.taken);
}

// In the last row 2000000000 * 100 is far beyond the int32_t range, so both rules must clamp to
// its maximum; converting such a float directly would be undefined behaviour.
INSTANTIATE_TEST_SUITE_P(Cases, MagazineRuleTest,
                         ::testing::Values(MagazineCase{"Seven", 7, 1.5f, 10, 11},
                                           MagazineCase{"Neutral", 8, 1, 8, 8},
                                           MagazineCase{"HugeSaturates", 2000000000, 100,
                                                        std::numeric_limits<int32_t>::max(),
                                                        std::numeric_limits<int32_t>::max()}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- room start

struct StartCase {
    const char* name;
    GameState state;
    // Tells the two Arena rows apart: with it set the soldier starts unarmed.
    bool autoTraining;
    bool armed;
};

class RoomStartTest : public ShotSceneTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(RoomStartTest, TheSceneKindDecidesWhetherTheSoldierStartsArmed) {
    const StartCase& c = GetParam();
    // Has to be set before StartRoom, because the outcome of the start depends on it.
    room.AutoTraining = c.autoTraining;
    StartRoom(c.state);
    EXPECT_FALSE(shot->IsReadyToShot());
    ASSERT_EQ(shot->MyWeapon != nullptr, c.armed);
    // An unarmed soldier has no held object or magazine to look at, so the case ends once the
    // Empty state is confirmed.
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
    // Arming the soldier also sets the search sphere's scale for the weapon in hand.
    EXPECT_FLOAT_EQ(search.sphere->GetTransform().LocalScale().x, 15);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RoomStartTest,
                         ::testing::Values(StartCase{"Default", GameState::Default, false, true},
                                           StartCase{"Arena", GameState::Arena, false, true},
                                           StartCase{"ArenaSelfPlay", GameState::Arena, true, false},
                                           StartCase{"Tutorial", GameState::Tutorial, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShotSceneTest, ARegularRoomUsesTheCategorysFavouriteModelsUpgradeLevelAndSkin) {
    // Slot 0 is the pistol category, and the model number stored there is the index into the
    // pistol levels and skins set below. The value 2 therefore selects level 41 and skin 1.
    game->weaponData.favouriteWeapons[0] = 2;  // the third pistol, whatever model the template is
    game->weaponData.pistolLevels[2] = 41;     // k = 2: twice the magazine
    game->weaponData.pistolFavouriteSkins[2] = 1;
    vt::Material plain, painted;
    w->Register(plain);
    w->Register(painted);
    // Skin 1 indexes this list, which makes painted the expected material.
    gunTemplate->_lowResSkinMaterials = {&plain, &painted};
    // The mesh is a child of the template, so the copy in the soldier's hand gets a mesh of its
    // own to paint.
    auto& body = w.Create("Body", &gunTemplate->GetTransform()).AddComponent<vt::MeshRenderer>();
    body.SetMaterial(&plain);
    gunTemplate->_meshesToPaint = {&body};
    StartRoom();
    ASSERT_NE(shot->MyWeapon, nullptr);
    EXPECT_EQ(shot->MyWeapon->UpgradeLevel(), 41);
    // The base magazine of 8 doubled by the upgrade level.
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
    // Checked just before and just after the half second: 0.45 s is too early, and 0.55 s in total
    // is enough for a first shot.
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
    // Leaves rounds to spare, so neither the last shot nor a reload can disturb the exact count
    // below.
    ASSERT_GT(before, 2);
    Face(behind);  // already facing: no new half-second wait, only the turn
    w.Frames(3);
    EXPECT_GE(soldier.movement->CurrentTargetAngle, 25);
    EXPECT_EQ(shot->CurrentMagazine(), before);
    // Steps one frame at a time and stops at the first shot, so the angle read next belongs to the
    // frame that fired. The limit of 30 frames keeps the loop finite if no shot comes.
    for (int i = 0; i < 30 && shot->CurrentMagazine() == before; ++i) w.Frames(1);
    EXPECT_LT(soldier.movement->CurrentTargetAngle, 25);
    EXPECT_EQ(shot->CurrentMagazine(), before - 1);
}

// --- reloading

TEST_F(ShotSceneTest, AnEmptyMagazineReloadsWithTheRoomsFactorsTruncatingTheNewCount) {
    // Changed before the room starts, since the weapon takes its magazine size then. The room's
    // factors are set after the start, so the reload itself has to read them.
    setting.MagazineSize = 7;
    StartRoom();
    room.AbilityData.MagazineSizeKoef = 1.5f;
    room.AbilityData.ReloadTimerKoef = 2;  // T = 2 s
    Face(nearEnemy);
    w.Advance(0.5);
    FireDownTo(0);
    EXPECT_EQ(shot->MyState, ShotSystemState::Reloading);
    EXPECT_FALSE(shot->IsReadyToShot());
    // Brackets the end of the reload: still running after 2.0 s, finished by 2.15 s.
    w.Advance(2.0);
    EXPECT_EQ(shot->MyState, ShotSystemState::Reloading);
    w.Advance(0.15);
    EXPECT_EQ(shot->MyState, ShotSystemState::Shooting);
    // 7 * 1.5 = 10.5 is cut to 10, while MagazineSize still reports the weapon's own 7. The count
    // may thus exceed the size.
    EXPECT_EQ(shot->CurrentMagazine(), 10);
    EXPECT_EQ(shot->MagazineSize(), 7);
    // Finishing a reload starts the ready wait again, even though the target never changed.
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
    // Without a target no shots are fired, so the count after the reload is exactly the full 8.
    soldier.movement->SetNoTarget();
    shot->TryToTapReloading();
    EXPECT_EQ(shot->MyState, ShotSystemState::Reloading);
    // Slightly longer than the one second a reload takes with a neutral factor.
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
    // The pause replaced Reloading with Empty, and continuing gives Shooting, not Reloading. The
    // magazine still holds 4 because the pending finish, not the state, is what refills it.
    EXPECT_EQ(shot->MyState, ShotSystemState::Shooting);
    EXPECT_EQ(shot->CurrentMagazine(), 4);
    w.Advance(1.15);
    EXPECT_EQ(shot->CurrentMagazine(), 8);
}

struct AutoReloadCase {
    const char* name;
    // When false, the enemy is moved far outside the search sphere before the check.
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
    // 3 of 8 is under half a magazine, so the count alone would allow a reload.
    FireDownTo(3);
    soldier.movement->SetNoTarget();
    // Dropping the target is not enough: an enemy still in the sphere's list holds the reload
    // back. At 100 units it is well outside the sphere of 15.
    if (!c.enemyInSphere) nearEnemy.GetTransform().SetPosition({0, 0, 100});
    if (c.weaponPutAway) shot->DisableWeaponOnFinish();
    w.Advance(0.1);
    // Confirms the setup before the timed part, so a wrong list is not mistaken for a wrong reload
    // decision.
    ASSERT_EQ(search.sphere->ActiveEnemyList.size(), c.enemyInSphere ? 1u : 0u);
    ASSERT_EQ(shot->CurrentMagazine(), 3);
    // The first check comes 5 s after the room start, then every second.
    w.Advance(5.0 - w->Time() + 1.0);
    // The clock now stands at 6 s, one second after the first check, so a reload that is due has
    // begun.
    EXPECT_EQ(shot->MyState, c.reloads ? ShotSystemState::Reloading : ShotSystemState::Shooting);
    // Long enough for a running reload to end; in the blocked cases the count must stay at 3.
    w.Advance(1.2);
    EXPECT_EQ(shot->CurrentMagazine(), c.reloads ? 8 : 3);
}

// WeaponPutAway also has no enemy near, so the put-away weapon is the one thing that can stop its
// reload.
INSTANTIATE_TEST_SUITE_P(Cases, AutoReloadTest,
                         ::testing::Values(AutoReloadCase{"NoEnemyNear", false, false, true},
                                           AutoReloadCase{"EnemyInSphere", true, false, false},
                                           AutoReloadCase{"WeaponPutAway", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
