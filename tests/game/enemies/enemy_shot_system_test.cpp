// The enemy's weapon: arming scaled to progress, the firing conditions, the reload cycle, the first-shot
// delay, pause and the dropped weapon.

#include "game/enemies/enemy_shot_system.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "armed_enemy.h"
#include "game/enemies/enemy_search_player.h"
#include "game/enemies/enemy_test_scene.h"
#include "game/level/game_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace game {
namespace {

using enemy_test::ArmedEnemy;

// ---------------------------------------------------------------- scaling to progress

struct ScalingCase {
    const char* name;
    int level, room, playerLevel, streak;
    float accuracyRatio;  // _accuracy / the weapon's Accuracy
    float damageKoef;
};

class ProgressScaling : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(ProgressScaling, ScalesAccuracyAndDamage) {
    const ScalingCase& c = GetParam();
    const auto s = EnemyShotSystem::ScaleToProgress(
        0.6f, EnemyShotSystem::ProgressProduct(c.level, c.room, c.playerLevel, c.streak));
    // The tolerance grows with the expected ratio, as a float near 21 million cannot be matched to
    // 1e-4: HugeLevel allows about 2147, while ZeroProduct is left with the absolute 1e-5.
    EXPECT_NEAR(s.accuracy / 0.6f, c.accuracyRatio, 1e-4f * std::fabs(c.accuracyRatio) + 1e-5f);
    EXPECT_NEAR(s.damageKoef, c.damageKoef, 1e-4f);
    EXPECT_TRUE(std::isfinite(s.accuracy));
    EXPECT_TRUE(std::isfinite(s.damageKoef));
}

// The rows fit one factor per argument, multiplied together: 1.5 - level / 100 for level and
// player level, 1.25 - room / 20 for the room, 1 - 0.03 x streak for the streak. Accuracy takes
// the product, capped at 3 with no lower bound; damage takes its inverse, held between 0.25 and 4,
// and a product at or below zero gives 4. In AllHuge four negative factors make a huge positive
// product, hence 3 and 0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressScaling,
    ::testing::Values(
        // 1.49 x 1.2 x 1.49: enemies miss more and hit softer early on.
        ScalingCase{"FirstRoom", 1, 1, 1, 0, 2.66412f, 1 / 2.66412f},
        ScalingCase{"AllNeutral", 50, 5, 50, 0, 1, 1}, ScalingCase{"LateLevel", 60, 5, 50, 0, 0.9f, 1 / 0.9f},
        // 1.7 x 1.2 x 1.49 = 3.04: the miss radius stops at three times the weapon's.
        ScalingCase{"CappedAccuracy", -20, 1, 1, 0, 3, 1 / 3.0396f},
        // A product above 4 meets the floor of the damage factor.
        ScalingCase{"DamageFloor", -200, 1, 1, 0, 3, 0.25f},
        // A long streak: the product falls toward zero and then below it; the damage factor stays at
        // its top instead of dividing by zero or flipping to the softest.
        ScalingCase{"Streak33", 50, 5, 50, 33, 0.01f, 4}, ScalingCase{"Streak34", 50, 5, 50, 34, -0.02f, 4},
        ScalingCase{"ZeroProduct", 150, 5, 50, 0, 0, 4},
        ScalingCase{"HugeLevel", INT_MAX, 5, 50, 0, -21474834.97f, 4},
        ScalingCase{"AllHuge", INT_MAX, INT_MAX, INT_MAX, INT_MAX, 3, 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyShotSystemRules, DamageRateIsFiniteWithoutAShotInterval) {
    WeaponSetting s;
    s.Damage = 9;
    // FireRate is the time between shots, so 9 damage every 0.5 s is 18 a second. An interval of
    // zero has no such rate and yields 0 rather than infinity.
    s.FireRate = 0.5f;
    EXPECT_FLOAT_EQ(EnemyShotSystem::DamageRate(s), 18);
    s.FireRate = 0;
    EXPECT_EQ(EnemyShotSystem::DamageRate(s), 0);
}

// ---------------------------------------------------------------- arming

TEST(EnemyShotSystem, ArmsForALevelScaledToProgress) {
    ArmedEnemy e(WeaponType::Pistol);
    // The same progress as the FirstRoom row, hence the 2.66412 below. The returned rate leaves
    // the scaling out: it is the weapon's own damage over its shot interval.
    const float rate = e.shot->TryToSetEnemyShotParameters(1, 1, 1, 0);
    ASSERT_TRUE(e.shot->MyWeapon);
    const WeaponSetting& stats = e.Stats();
    EXPECT_FLOAT_EQ(rate, stats.Damage / stats.FireRate);
    EXPECT_EQ(e.shot->MyWeapon->Type, WeaponType::Pistol);
    EXPECT_EQ(e.shot->_weaponObject->GetTransform().Parent(), e.hand);
    EXPECT_EQ(e.WeaponLocalPosition(), enemy_test::IDLE_HOLD);
    EXPECT_EQ(e.shot->MyState, ShotSystemState::Shooting);
    EXPECT_EQ(e.shot->CurrentMagazine(), stats.MagazineSize);
    EXPECT_NEAR(e.shot->ShotAccuracy(), 2.66412f * stats.Accuracy, 1e-4f);
    EXPECT_NEAR(e.shot->_damageKoef, 1 / 2.66412f, 1e-4f);
    EXPECT_FLOAT_EQ(e.shot->WeaponSearchDistance, 0.5f * stats.SearchDistance);
}

TEST(EnemyShotSystem, ASecondArmingOnlyReturnsTheRate) {
    ArmedEnemy e(WeaponType::Auto);
    const float first = e.shot->TryToSetEnemyShotParameters(1, 1, 1, 0);
    const float accuracy = e.shot->ShotAccuracy();
    vt::GameObject* weapon = e.shot->_weaponObject.Get();
    // These arguments are the neutral progress, which would bring the accuracy to the weapon's own
    // value; an unchanged accuracy therefore shows that the second call did not scale again.
    EXPECT_FLOAT_EQ(e.shot->TryToSetEnemyShotParameters(50, 5, 50, 0), first);
    EXPECT_EQ(e.shot->_weaponObject.Get(), weapon);
    EXPECT_EQ(e.shot->ShotAccuracy(), accuracy);
    EXPECT_EQ(e.hand->ChildCount(), 3u);  // the two holds and one weapon
}

TEST(EnemyShotSystem, ArenaEnemyIsArmedUnscaledAtTheAnchor) {
    ArmedEnemy e(WeaponType::Pistol);
    // _enemiesWeapons is indexed by the WeaponType value. The enemy was built with a pistol, so
    // ending with a rifle shows that the argument decides the weapon.
    e.shot->SetArenaEnemy(*e.shot->_enemiesWeapons[static_cast<size_t>(WeaponType::Rifle)]);
    ASSERT_TRUE(e.shot->MyWeapon);
    EXPECT_EQ(e.shot->MyWeapon->Type, WeaponType::Rifle);
    EXPECT_EQ(e.shot->_weaponObject->GetTransform().Parent(), e.hand);
    EXPECT_EQ(e.WeaponLocalPosition(), vt::Vec3{});
    EXPECT_FLOAT_EQ(e.shot->ShotAccuracy(), e.Stats().Accuracy);
    EXPECT_EQ(e.shot->CurrentMagazine(), e.Stats().MagazineSize);
    EXPECT_EQ(e.shot->MyState, ShotSystemState::Shooting);
}

class WeaponReach : public ::testing::TestWithParam<std::pair<bool, bool>> {};

// The sight reaches half the weapon's search distance (the pistol's 12: 6 units); an enemy not yet armed
// sees across its search zone.
TEST_P(WeaponReach, ArmedEnemySeesHalfItsWeaponsReach) {
    const auto [armed, seen] = GetParam();
    enemy_test::Room r(false);
    // Nine units lies beyond the armed reach of 6 and inside the zone radius of 15, so being armed
    // decides the sighting, which is read below from the change to Attack.
    r.Player({0, 0, 9});
    enemy_test::Enemy e = r.AddEnemy({0, 0, 0}, EnemyState::Pause, 15);
    auto& shot = e.root->AddComponent<EnemyShotSystem>();
    if (armed)
        shot.SetArenaEnemy(
            *r.w->GetAssets().LoadPrefab("prefabs/weapons/pistol_1.json")->GetComponent<Weapon>());
    r.w.Advance(EnemySearchPlayer::FIRST_SEARCH_DELAY + 1);
    EXPECT_EQ(e.movement->State == EnemyState::Attack, seen);
}

INSTANTIATE_TEST_SUITE_P(Enemies, WeaponReach,
                         ::testing::Values(std::pair{false, true}, std::pair{true, false}));

// ---------------------------------------------------------------- firing

// An armed enemy that has just seen the player.
struct Sighted : ArmedEnemy {
    explicit Sighted(WeaponType weapon = WeaponType::Pistol) : ArmedEnemy(weapon) {
        w.Frames(1);
        shot->TryToSetEnemyShotParameters(50, 5, 50, 0);
        // Sighting goes through the movement system, which passes it on to the weapon: HasTarget
        // is true right after this call.
        movement->SetTarget();
    }
    // Counts the cartridges missing from the magazine, not the shots since the start: a reload
    // brings it back to 0.
    int Fired() const { return Stats().MagazineSize - shot->CurrentMagazine(); }
};

TEST(EnemyShotSystem, FirstShotComesAfterTheReadyDelay) {
    Sighted e;
    EXPECT_TRUE(e.shot->HasTarget());
    e.w.Advance(0.55);
    EXPECT_FALSE(e.shot->IsReadyToShot());
    EXPECT_EQ(e.Fired(), 0);
    // 0.55 s and 0.65 s bracket the ready delay, and the first cartridge leaves within that
    // window.
    e.w.Advance(0.1);
    EXPECT_TRUE(e.shot->IsReadyToShot());
    EXPECT_EQ(e.Fired(), 1);
}

class TurningBody : public ::testing::TestWithParam<std::pair<float, bool>> {};

// The body turned this much toward the player in the last frame: fire only below 20 degrees.
TEST_P(TurningBody, HoldsFireWhileTurning) {
    const auto [angle, fires] = GetParam();
    Sighted e;
    e.movement->CurrentTargetAngle = angle;
    // A second outlasts the ready delay, so the angle alone can hold the fire.
    e.w.Advance(1);
    EXPECT_EQ(e.Fired() > 0, fires);
}

INSTANTIATE_TEST_SUITE_P(Angles, TurningBody,
                         ::testing::Values(std::pair{0.0f, true}, std::pair{19.9f, true},
                                           std::pair{20.0f, false}, std::pair{90.0f, false}));

TEST(EnemyShotSystem, LosingSightHoldsFire) {
    Sighted e;
    e.movement->ClearTarget();
    EXPECT_FALSE(e.shot->HasTarget());
    e.w.Advance(2);
    EXPECT_EQ(e.Fired(), 0);
}

TEST(EnemyShotSystem, TutorialEnemiesNeverFire) {
    ArmedEnemy e(WeaponType::Pistol);
    // The enemy is armed and given a target just as in Sighted, so the level's state is what holds
    // its fire.
    e.w.Create("Level").AddComponent<GameManager>().State = GameState::Tutorial;
    e.w.Frames(1);
    e.shot->TryToSetEnemyShotParameters(50, 5, 50, 0);
    e.movement->SetTarget();
    e.w.Advance(5);
    EXPECT_EQ(e.shot->CurrentMagazine(), e.Stats().MagazineSize);
}

TEST(EnemyShotSystem, LastCartridgeStartsTheReloadAtOnce) {
    ArmedEnemy e(WeaponType::Pistol);
    GameManager& level = e.w.Create("Level").AddComponent<GameManager>();
    e.w.Frames(1);
    // Multiplies the weapon's reload time, so the waits below use twice ReloadingDelay.
    level.AbilityData.EnemyReloadTimerKoef = 2;
    e.shot->TryToSetEnemyShotParameters(50, 5, 50, 0);
    e.movement->SetTarget();
    const WeaponSetting& stats = e.Stats();
    const float reload = stats.ReloadingDelay * 2;
    // Step until the magazine runs dry.
    double emptiedAt = -1;
    // The bound of 1800 frames ends the loop if the magazine never empties; emptiedAt then stays
    // at -1 and the assertion below fails.
    for (int frame = 0; frame < 60 * 30 && emptiedAt < 0; ++frame) {
        e.w.Frames(1);
        if (e.shot->CurrentMagazine() == 0) emptiedAt = e.w->Time();
    }
    ASSERT_GE(emptiedAt, 0);
    EXPECT_EQ(e.shot->MyState, ShotSystemState::Reloading);
    EXPECT_FALSE(e.shot->IsReadyToShot());
    EXPECT_EQ(e.animation->CurrentState(), EnemyAnimationStates::Reloading);
    // Refilled after the reload, but silent until 0.8 s after it.
    e.w.Advance(reload + 0.05);
    EXPECT_EQ(e.shot->MyState, ShotSystemState::Shooting);
    EXPECT_EQ(e.shot->CurrentMagazine(), stats.MagazineSize);
    // The clock stands about 0.05 s past the reload. This step brings it to 0.75 s, still short of
    // the 0.8 s delay, and the last one to 0.85 s, by which time one cartridge is gone.
    e.w.Advance(EnemyShotSystem::AFTER_RELOAD_DELAY - 0.1);
    EXPECT_EQ(e.shot->CurrentMagazine(), stats.MagazineSize);
    e.w.Advance(0.1);
    EXPECT_EQ(e.shot->CurrentMagazine(), stats.MagazineSize - 1);
}

TEST(EnemyShotSystem, AReloadCutShortByAPauseIsDoneAgainOnResume) {
    Sighted e;
    // The ready delay, then one shot interval more than the magazine holds: enough to run dry, and
    // short enough that the reload is still under way, as the assertion needs.
    e.w.Advance(0.6 + e.Stats().FireRate * (e.Stats().MagazineSize + 1));
    ASSERT_EQ(e.shot->CurrentMagazine(), 0);
    e.shot->StopOnPause();
    e.w.Advance(e.Stats().ReloadingDelay + 1);  // the reload's finish comes and is refused
    e.shot->ContinueAfterPause();
    // StopOnPause clears the target, so it is given again here, straight to the weapon. The wait
    // then covers a whole new reload and the silence after it; with no second reload the magazine
    // would stay empty.
    e.shot->SetHasTarget(true);
    e.w.Advance(e.Stats().ReloadingDelay + EnemyShotSystem::AFTER_RELOAD_DELAY + 0.1);
    // Reloaded and firing again.
    EXPECT_GT(e.shot->CurrentMagazine(), 0);
    EXPECT_GT(e.Fired(), 0);
}

TEST(EnemyShotSystem, PauseHoldsFireAndResumeShootsAgain) {
    Sighted e;
    e.shot->StopOnPause();
    EXPECT_FALSE(e.shot->HasTarget());
    EXPECT_EQ(e.shot->MyState, ShotSystemState::Empty);
    e.w.Advance(2);
    EXPECT_EQ(e.Fired(), 0);
    e.shot->ContinueAfterPause();
    e.movement->SetTarget();  // ready since the first sighting, so it fires at once
    // 0.3 s is less than the ready delay, which is over 0.55 s, so a shot here shows that the
    // delay is not waited out a second time.
    e.w.Advance(0.3);
    EXPECT_EQ(e.Fired(), 1);
}

// ---------------------------------------------------------------- death

TEST(EnemyShotSystem, DeathThrowsTheWeaponAndLetsItSink) {
    Sighted e;
    vt::GameObject& weapon = *e.shot->_weaponObject;
    auto& collider = weapon.AddComponent<vt::BoxCollider>();
    collider.SetEnabled(false);
    auto& body = weapon.AddComponent<vt::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;

    e.shot->StopCauseDeath();
    EXPECT_FALSE(e.shot->HasTarget());
    EXPECT_EQ(e.shot->MyState, ShotSystemState::Empty);
    EXPECT_EQ(weapon.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(collider.Enabled());
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(body.useGravity);
    EXPECT_FLOAT_EQ(body.velocity.y, 2);
    // The upward speed is fixed at 2, while the sideways throw is only bounded: up to 6 along x
    // and 4 along z, either way.
    EXPECT_LE(std::fabs(body.velocity.x), 6);
    EXPECT_LE(std::fabs(body.velocity.z), 4);
    EXPECT_FLOAT_EQ(body.angularVelocity.y, 4);
    e.w.Advance(1);
    EXPECT_EQ(e.Fired(), 0);

    // One second of the tumble has already passed. The extra 0.02 s carries the clock just beyond
    // its end, where the body turns kinematic again and the sinking begins.
    e.w.Advance(EnemyShotSystem::DROP_TUMBLE_TIME - 1 + 0.02);
    EXPECT_FALSE(collider.Enabled());
    EXPECT_TRUE(body.isKinematic);
    EXPECT_FALSE(body.useGravity);
    const float sinkStart = weapon.GetTransform().Position().y;
    e.w.Advance(EnemyShotSystem::SINK_TIME);
    EXPECT_NEAR(weapon.GetTransform().Position().y, sinkStart - EnemyShotSystem::SINK_DEPTH, 0.2f);
    EXPECT_TRUE(weapon.ActiveSelf());
    // Deactivation is timed from the start of the sinking, so after SINK_TIME only the difference
    // remains; until then the sunken weapon stays active.
    e.w.Advance(EnemyShotSystem::SINK_DEACTIVATE_TIME - EnemyShotSystem::SINK_TIME + 0.02);
    EXPECT_FALSE(weapon.ActiveSelf());
}

}  // namespace
}  // namespace game
