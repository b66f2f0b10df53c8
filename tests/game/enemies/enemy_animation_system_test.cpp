// The enemy's animation driver with the real enemy state machine: the weapon's animation set, clip
// timing, the state rules, hand positions, the bandit look, and the movement system driving it.

#include "game/enemies/enemy_animation_system.h"

#include <gtest/gtest.h>

#include "armed_enemy.h"

namespace game {
namespace {

using enemy_test::ArmedEnemy;
using enemy_test::COMBAT_HOLD;
using enemy_test::IDLE_HOLD;
using State = EnemyAnimationStates;

// An armed enemy whose animation set has been chosen.
struct Animated : ArmedEnemy {
    explicit Animated(WeaponType weapon, EnemyState start = EnemyState::Pause, int bandits = 0)
        : ArmedEnemy(weapon, start, bandits) {
        w.Frames(1);
        shot->TryToSetEnemyShotParameters(50, 5, 50, 0);
        w.Advance(EnemyAnimationSystem::SET_WEAPON_TYPE_DELAY);
    }
    // The state machine's state once it has taken this frame's parameters.
    std::string Shown() {
        w.Frames(1);
        return animator->CurrentState();
    }
};

// ---------------------------------------------------------------- the weapon's set and timing

struct SetCase {
    WeaponType weapon;
    WeaponType animatedAs;
    const char* shotClip;
    const char* reloadClip;
    float shotLength, reloadLength;
};

class AnimationSet : public ::testing::TestWithParam<SetCase> {};

TEST_P(AnimationSet, FitsTheClipsToTheWeaponsTiming) {
    const SetCase& c = GetParam();
    Animated e(c.weapon);
    EXPECT_EQ(e.animation->CurrentType(), c.animatedAs);
    EXPECT_EQ(e.animator->GetInteger("WeaponType"), static_cast<int>(c.animatedAs));
    EXPECT_EQ(e.animation->ShotAnimationName(), c.shotClip);

    // One shot clip lasts one shot interval.
    e.animation->ChangeState(State::Shooting, 1, 0.5f);
    EXPECT_FLOAT_EQ(e.animator->speed, c.shotLength / 0.5f);
    EXPECT_EQ(e.Shown(), c.shotClip);
    // The reload clip lasts the reload time.
    e.animation->ChangeState(State::Reloading, 4, 1);
    EXPECT_FLOAT_EQ(e.animator->speed, c.reloadLength / 4);
    EXPECT_EQ(e.Shown(), c.reloadClip);
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, AnimationSet,
    ::testing::Values(
        SetCase{WeaponType::Pistol, WeaponType::Pistol, "PistolShot", "PistolReload", 0.8f, 2.167f},
        // Sub-machine guns are animated with the pistol's set.
        SetCase{WeaponType::Semi, WeaponType::Pistol, "PistolShot", "PistolReload", 0.8f, 2.167f},
        SetCase{WeaponType::Shotgun, WeaponType::Shotgun, "ShotgunShot", "ShotgunReload", 0.8f, 2.333f},
        SetCase{WeaponType::Rifle, WeaponType::Rifle, "RifleShot", "RifleReload", 0.8f, 2.542f},
        SetCase{WeaponType::Machine, WeaponType::Machine, "MachineShot", "MachineReload", 2.93f, 2.9f}),
    [](const auto& info) {
        return std::string(
            VtEnumNames(info.param.weapon).Find(static_cast<int64_t>(info.param.weapon))->name);
    });

TEST(EnemyAnimationRules, ClipSpeedStaysFiniteWithoutADuration) {
    EXPECT_FLOAT_EQ(EnemyAnimationSystem::ClipSpeed(0.8f, 0.4f), 2);
    EXPECT_FLOAT_EQ(EnemyAnimationSystem::ClipSpeed(0.8f, 0), 1);
    EXPECT_FLOAT_EQ(EnemyAnimationSystem::ClipSpeed(0.8f, -1), 1);
}

TEST(EnemyAnimationSystem, EachEnemyGetsItsOwnPace) {
    ArmedEnemy e(WeaponType::Pistol);
    e.w.Frames(1);
    e.animator->speed = 2;
    e.w.Advance(EnemyAnimationSystem::SET_WEAPON_TYPE_DELAY + 0.05);
    EXPECT_GE(e.animator->speed, 2 * EnemyAnimationSystem::MIN_PACE);
    EXPECT_LE(e.animator->speed, 2 * EnemyAnimationSystem::MAX_PACE);
    EXPECT_NE(e.animator->speed, 2);
}

// ---------------------------------------------------------------- state rules

struct RulesCase {
    const char* name;
    std::vector<State> requests;
    State last;           // the driver's state
    const char* shown;    // the state machine's
    vt::Vec3 weaponHold;  // where the weapon hangs
};

class StateRules : public ::testing::TestWithParam<RulesCase> {};

TEST_P(StateRules, ChangesPoseAndHold) {
    const RulesCase& c = GetParam();
    Animated e(WeaponType::Auto);
    for (State s : c.requests) e.animation->ChangeState(s, 1, 1);
    EXPECT_EQ(e.animation->CurrentState(), c.last);
    EXPECT_EQ(e.Shown(), c.shown);
    EXPECT_EQ(e.WeaponLocalPosition(), c.weaponHold);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, StateRules,
    ::testing::Values(
        RulesCase{"Walk", {State::Walk}, State::Walk, "Walk", COMBAT_HOLD},
        RulesCase{"IdleGun", {State::Walk, State::IdleGun}, State::IdleGun, "IdleGun", IDLE_HOLD},
        RulesCase{"Idle", {State::Walk, State::Idle}, State::Idle, "Idle", IDLE_HOLD},
        RulesCase{"Equip", {State::Equip}, State::Equip, "Equip", COMBAT_HOLD},
        // The weapon is drawn once in a life.
        RulesCase{
            "EquipOnce", {State::Equip, State::IdleGun, State::Equip}, State::IdleGun, "IdleGun", IDLE_HOLD},
        RulesCase{"Reload", {State::Reloading}, State::Reloading, "AutoReload", COMBAT_HOLD}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyAnimationSystem, TheSameStateAgainChangesNothing) {
    Animated e(WeaponType::Pistol);
    e.animation->ChangeState(State::Shooting, 1, 0.4f);
    e.animator->speed = 3;
    e.animation->ChangeState(State::Shooting, 1, 0.8f);
    EXPECT_FLOAT_EQ(e.animator->speed, 3);
}

TEST(EnemyAnimationSystem, ChoosingTheSetKeepsAWalkingEnemysCombatHold) {
    ArmedEnemy e(WeaponType::Pistol);
    e.w.Frames(1);
    e.shot->TryToSetEnemyShotParameters(50, 5, 50, 0);
    e.animation->ChangeState(State::Walk, 1, 1);
    e.w.Advance(EnemyAnimationSystem::SET_WEAPON_TYPE_DELAY);
    EXPECT_EQ(e.WeaponLocalPosition(), COMBAT_HOLD);
}

// Every parameter, state and clip the driver names is in the enemy state machine: nothing is reported
// unknown through a life of walking, equipping, shooting, reloading and raising the shield.
TEST(EnemyAnimationSystem, TheStateMachineKnowsEveryName) {
    test::LogCapture log;
    Animated e(WeaponType::Machine);
    for (State s :
         {State::Walk, State::Equip, State::IdleGun, State::Shooting, State::Reloading, State::Idle}) {
        e.animation->ChangeState(s, 1, 1);
        e.w.Frames(1);
    }
    e.animation->SetOverallKoef(1.2f);
    e.animation->EnableShield();
    e.w.Frames(1);
    for (const test::LogLine& line : log.Lines()) EXPECT_LT(line.level, vt::LogLevel::Warning) << line.text;
}

TEST(EnemyAnimationSystem, SwitchesAndParameters) {
    Animated e(WeaponType::Pistol);
    e.animation->SetOverallKoef(1.5f);
    EXPECT_FLOAT_EQ(e.animator->GetFloat("OverallSpeed"), 1.5f);
    e.animation->EnableShield();
    EXPECT_TRUE(e.animator->GetBool("UseShield"));
    EXPECT_EQ(e.Shown(), "Idle");
    EXPECT_EQ(e.animator->CurrentState(1), "Shield");
    e.animation->DisableAnimator();
    EXPECT_FALSE(e.animator->Enabled());
    e.animation->EnableAnimator();
    EXPECT_TRUE(e.animator->Enabled());
}

// ---------------------------------------------------------------- the look

class BanditLook : public ::testing::TestWithParam<std::pair<EnemyState, size_t>> {};

// An ordinary enemy shows one of its bodies; the boss keeps its own.
TEST_P(BanditLook, ShowsOneBodyUnlessBoss) {
    const auto [start, shown] = GetParam();
    ArmedEnemy e(WeaponType::Pistol, start, 3);
    size_t active = 0;
    for (const auto& mesh : e.animation->_banditMeshes) active += mesh->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, shown);
}

INSTANTIATE_TEST_SUITE_P(Enemies, BanditLook,
                         ::testing::Values(std::pair{EnemyState::Rotate, size_t{1}},
                                           std::pair{EnemyState::Patrol, size_t{1}},
                                           std::pair{EnemyState::BossPatrol, size_t{3}}));

// ---------------------------------------------------------------- driven by the movement system

TEST(EnemyAnimationSystem, MovementDrivesTheAnimation) {
    ArmedEnemy e(WeaponType::Pistol, EnemyState::Patrol);
    e.w.Frames(1);
    EXPECT_EQ(e.animation->CurrentState(), State::Walk);
    e.movement->SetTarget();
    EXPECT_EQ(e.animation->CurrentState(), State::Equip);
    EXPECT_TRUE(e.shot->HasTarget());
    e.movement->ClearTarget();
    EXPECT_FALSE(e.shot->HasTarget());
    EXPECT_EQ(e.animation->CurrentState(), State::Walk);
}

}  // namespace
}  // namespace game
