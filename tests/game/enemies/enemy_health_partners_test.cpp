// A hit enemy and the rest of the room: a bullet turns it on the player and alerts its friends; death
// stops its movement and sight for good and takes it off the player's targets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_test_scene.h"
#include "game/player/player_enemies_searcher.h"
#include "platform/pool/object_pool.h"

namespace {

using enemy_test::Enemy;
using enemy_test::Room;
using game::EnemyState;
using vt::Vec3;

// A shooter with a friend in plain view, both turning in place with search zones too small to see the
// player, so only the bullet moves them.
class EnemyHitInRoom : public ::testing::Test {
protected:
    EnemyHitInRoom()
        : shooter(r.AddEnemy({0, 0, -3}, EnemyState::Rotate, 1)),
          friendOfShooter(r.AddEnemy({-4, 0, -3}, EnemyState::Rotate, 1)) {
        r.Player(PLAYER_AT);
        r.w.Advance(1.5);  // the friend zones switch on after 1 s
    }

    void Hit(float damage) {
        vt::GameObject& bulletPrefab = r.w->CreateObject("Bullet", nullptr, vt::SceneSlot::Template);
        bulletPrefab.tag = "Bullet";
        vt::GameObject& bullet =
            r.w->System<vt::ObjectPool>().Spawn(bulletPrefab, Vec3(0, 0, -3), vt::Quat::Identity());
        game::EnemyHealthSystem::PlayerShot shot;
        shot.Type = game::WeaponType::Machine;
        shot.Damage = damage;
        shot.SearchDistance = 20;
        shot.PlayerPosition = PLAYER_AT;
        shooter.health->TakeBulletHit(bullet, shot);
    }

    static constexpr Vec3 PLAYER_AT{8, 0, -10};
    Room r{false};
    Enemy shooter, friendOfShooter;
};

TEST_F(EnemyHitInRoom, ABulletTurnsTheEnemyOnThePlayerAndAlertsTheFriendItSees) {
    Hit(10);
    EXPECT_FLOAT_EQ(shooter.health->_health, 90);
    EXPECT_EQ(shooter.movement->State, EnemyState::FollowUntilSeeing);
    EXPECT_TRUE(shooter.spotted->ActiveSelf());
    EXPECT_TRUE(enemy_test::HeadsFor(shooter, PLAYER_AT));
    EXPECT_EQ(friendOfShooter.movement->State, EnemyState::Patrol);
    EXPECT_TRUE(enemy_test::HeadsFor(friendOfShooter, PLAYER_AT));
}

TEST_F(EnemyHitInRoom, DeathStopsMovementAndSightForGoodAndLeavesThePlayersTargets) {
    auto& searcher = r.player->AddComponent<game::PlayerEnemiesSearcher>();
    searcher.closestEnemy = shooter.root;
    Hit(100);
    EXPECT_FALSE(shooter.health->IsAlive());
    EXPECT_EQ(shooter.movement->State, EnemyState::Death);
    EXPECT_FALSE(shooter.agent->Enabled());
    EXPECT_FALSE(shooter.spotted->ActiveSelf());
    EXPECT_FALSE(shooter.search->SearchMode);
    EXPECT_FALSE(searcher.closestEnemy);
    const Vec3 body = shooter.root->GetTransform().Position();
    r.w.Advance(3);
    EXPECT_EQ(shooter.movement->State, EnemyState::Death);
    EXPECT_EQ(shooter.root->GetTransform().Position(), body);
}

// ---------------------------------------------------------------- health as the movement reads it

TEST(EnemyHealthForMovement, AHurtBossThatIsShotRunsToItsFarthestHidingPlace) {
    Room r(false);
    r.Player({0, 0, 10});
    Enemy boss = r.AddEnemy({0, 0, 0}, EnemyState::BossPatrol);
    vt::Transform& paths = r.Point({0, 0, 0});
    vt::Transform& places = r.Point({0, 0, 0});
    r.Point({8, 0, 8}, &paths);
    r.Point({4, 0, 0}, &places);
    r.Point({-12, 0, 0}, &places);
    boss.movement->_pathsContainer = &paths;
    boss.movement->_hidePointsContainer = &places;
    r.w.Frames(1);
    boss.health->GetDamage(99, {});  // one hundredth left: it hides unless the draw is at most 0.01
    boss.movement->TryToStartFollowPlayer(true);
    EXPECT_EQ(boss.movement->State, EnemyState::BossHide);
    EXPECT_TRUE(enemy_test::HeadsFor(boss, Vec3(-12, 0, 0)));
}

TEST(EnemyHealthForMovement, AnEnemyThatTakesNoDamageStopsTurning) {
    Room r(false);
    Enemy e = r.AddEnemy({0, 0, 0}, EnemyState::Rotate);
    r.w.Frames(1);
    e.health->StopTakeDamage();
    float farthest = 0;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        r.w.Frames(1);
        farthest = std::max(farthest, std::fabs(vt::DeltaAngle(e.root->GetTransform().EulerAngles().y, 0)));
    }
    EXPECT_LT(farthest, 0.01f);
    EXPECT_FALSE(e.movement->IsInvoking("RotateAroundPoint"));
}

struct AimCase {
    bool shield;
    float yawAfterOneFrame;
};

class EnemyShieldAim : public ::testing::TestWithParam<AimCase> {};

// From yaw 0 toward a player at 90°: a tenth of the way each frame, a hundredth with a hand shield.
TEST_P(EnemyShieldAim, AShieldCarrierTurnsTenTimesSlower) {
    Room r(false);
    r.Player({5, 0, 0});
    Enemy e = r.AddEnemy({0, 0, 0}, EnemyState::Rotate);
    e.health->UseShield = GetParam().shield;
    r.w.Frames(1);
    e.movement->SetTarget();
    r.w.Frames(1);
    EXPECT_NEAR(e.movement->_enemyModel->EulerAngles().y, GetParam().yawAfterOneFrame, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyShieldAim, ::testing::Values(AimCase{false, 9}, AimCase{true, 0.9f}));

// ---------------------------------------------------------------- the player as the enemy finds it

TEST(EnemyFindsThePlayer, ItFollowsThePlayersBodyNotAnyObjectTaggedPlayer) {
    Room r(false);
    r.w.Create("Decoy").tag = "Player";
    r.w->FindWithTag("Player")->GetTransform().SetPosition({-10, 0, 10});
    r.Player({10, 0, 10});
    Enemy e = r.AddEnemy({0, 0, 0}, EnemyState::Rotate);
    r.w.Frames(1);
    e.movement->TryToStartFollowPlayer(false);
    EXPECT_TRUE(enemy_test::HeadsFor(e, Vec3(10, 0, 10)));
}

}  // namespace
