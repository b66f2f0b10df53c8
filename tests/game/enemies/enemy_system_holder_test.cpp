// The enemy's hub switches its systems together on pause, game over, revive and when the room
// does not need the enemy.

#include "game/enemies/enemy_system_holder.h"

#include <gtest/gtest.h>

#include "game/enemies/armed_enemy.h"
#include "game/enemies/enemy_animation_system.h"
#include "game/enemies/enemy_health_fixture.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/enemies/enemy_test_scene.h"

namespace game {
namespace {

using test_support::EnemyHealthTest;
using EnemySystemHolderTest = EnemyHealthTest;

TEST_F(EnemySystemHolderTest, FindsTheHealthSystemOnItsObject) {
    MakeEnemy();
    EXPECT_EQ(holder->HealthSystem.Get(), health);
}

using Switch = void (*)(EnemySystemHolder&);

struct ResumeCase {
    const char* name;
    Switch stop;
    Switch resume;
};

// Joins the existing fixture with WithParamInterface, since TestWithParam would bring in a second
// testing::Test base.
class EnemyHolderSwitches : public EnemyHealthTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(EnemyHolderSwitches, StoppedEnemyTakesNoDamageUntilResumed) {
    SetUpEnemy(10, 0);
    GetParam().stop(*holder);
    health->GetDamage(4, {});
    EXPECT_FLOAT_EQ(health->_health, 10);
    // IsAlive is false for a stopped enemy although its health is still 10, so a false answer
    // alone does not mean death.
    EXPECT_FALSE(health->IsAlive());
    GetParam().resume(*holder);
    EXPECT_TRUE(health->IsAlive());
    health->GetDamage(4, {});
    EXPECT_FLOAT_EQ(health->_health, 6);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyHolderSwitches,
                         ::testing::Values(ResumeCase{"Pause", [](EnemySystemHolder& h) { h.StopOnPause(); },
                                                      [](EnemySystemHolder& h) { h.ContinueAfterPause(); }},
                                           ResumeCase{"GameOverAndRevive",
                                                      [](EnemySystemHolder& h) { h.StopOnGameOver(); },
                                                      [](EnemySystemHolder& h) { h.StartOnReviveDelay(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemySystemHolderTest, ADeadEnemyStaysDeadAfterResuming) {
    SetUpEnemy(10, 0);
    // The damage equals the health, so the enemy dies at exactly zero. Neither way of resuming
    // below may turn IsAlive back on.
    health->GetDamage(10, {});
    holder->StopOnPause();
    holder->ContinueAfterPause();
    holder->StartOnReviveDelay();
    EXPECT_FALSE(health->IsAlive());
    EXPECT_EQ(enemy->tag, "Untagged");
}

TEST_F(EnemySystemHolderTest, DisabledEnemyLeavesPlay) {
    SetUpEnemy(10, 0);
    holder->DisableEnemy();
    EXPECT_FALSE(enemy->ActiveSelf());
    health->GetDamage(4, {});
    EXPECT_FLOAT_EQ(health->_health, 10);
}

// ---------------------------------------------------------------- the hub and the enemy's other parts

using enemy_test::Enemy;
using enemy_test::Room;

// An enemy turning in place with the player inside its search zone but behind the wall, past the zones'
// start delays.
struct GuardRoom {
    // The player is 6 units off, inside the default zone radius of 8, with the wall at z = 0
    // between them. 3.5 s takes the clock past the three seconds at which the search zone starts.
    GuardRoom() : e(r.AddEnemy({0, 0, -3}, EnemyState::Rotate)) {
        r.Player({0, 0, 3});
        r.w.Advance(3.5);
    }
    // Leaves IsPlayerInSearchZone out, because a zone switched back on may need a frame or two to
    // find the player again and this is asked right after resuming.
    bool Searching() const {
        return e.search->SearchMode && e.searchZone->_collider->Enabled() &&
               e.friendZone->_collider->Enabled();
    }
    // Not the negation of Searching: each part must be off, and the flag cleared as well. An enemy
    // with just some parts on fails both.
    bool NotSearching() const {
        return !e.search->SearchMode && !e.searchZone->_collider->Enabled() &&
               !e.searchZone->IsPlayerInSearchZone && !e.friendZone->_collider->Enabled();
    }
    // Must stay declared before e: members are built in declaration order, and the constructor's
    // initialiser for e calls r.AddEnemy.
    Room r{true};
    Enemy e;
};

TEST(EnemySystemHolderParts, TheHubFindsEveryPartOnTheEnemy) {
    Room r(false);
    const Enemy e = r.AddEnemy({0, 0, 0}, EnemyState::Rotate);
    EXPECT_EQ(e.holder->MovementSystem.Get(), e.movement);
    EXPECT_EQ(e.holder->SearchSystem.Get(), e.search);
    EXPECT_EQ(e.holder->HealthSystem.Get(), e.health);
    EXPECT_EQ(e.holder->SearchZone.Get(), e.searchZone);
    EXPECT_EQ(e.holder->FriendsZone.Get(), e.friendZone);
}

class EnemyHubStops : public ::testing::TestWithParam<Switch> {};

TEST_P(EnemyHubStops, StopTheWholeEnemyAndAPauseEndsWhereItBegan) {
    GuardRoom p;
    // Without this the cleared flag that NotSearching checks would prove nothing. It also shows
    // that the zone notices a player whom the wall hides from sight.
    ASSERT_TRUE(p.e.searchZone->IsPlayerInSearchZone);
    ASSERT_TRUE(p.Searching());
    GetParam()(*p.e.holder);
    EXPECT_EQ(p.e.movement->State, EnemyState::Pause);
    EXPECT_FALSE(p.e.agent->Enabled());
    EXPECT_TRUE(p.NotSearching());

    // Ends a game-over stop as well as a pause; the movement goes back to Rotate, the state it had
    // before the stop.
    p.e.holder->ContinueAfterPause();
    EXPECT_EQ(p.e.movement->State, EnemyState::Rotate);
    EXPECT_TRUE(p.e.agent->Enabled());
    EXPECT_TRUE(p.Searching());
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyHubStops,
                         ::testing::Values([](EnemySystemHolder& h) { h.StopOnPause(); },
                                           [](EnemySystemHolder& h) { h.StopOnGameOver(); }));

TEST(EnemySystemHolderParts, ARevivedEnemyMovesAtOnceButLooksForThePlayerOnlyTwoSecondsLater) {
    GuardRoom p;
    p.e.holder->StopOnGameOver();
    p.e.holder->StartOnReviveDelay();
    EXPECT_EQ(p.e.movement->State, EnemyState::Rotate);
    EXPECT_TRUE(p.e.agent->Enabled());
    EXPECT_TRUE(p.NotSearching());
    // 1.9 s and 2.1 s bracket the two-second delay, counted from StartOnReviveDelay.
    p.r.w.Advance(1.9);
    EXPECT_TRUE(p.NotSearching());
    p.r.w.Advance(0.2);
    EXPECT_TRUE(p.Searching());
}

TEST(EnemySystemHolderParts, ADeadEnemyNeitherMovesNorLooksAfterAPauseOrARevive) {
    GuardRoom p;
    // AddEnemy gives 100 health and no armour, so this kills in one hit.
    p.e.health->GetDamage(100, {});
    p.e.holder->StopOnPause();
    p.e.holder->ContinueAfterPause();
    p.e.holder->StartOnReviveDelay();
    // Three seconds outlast the two-second revive delay, so a search switched on late would show
    // up here.
    p.r.w.Advance(3);
    EXPECT_EQ(p.e.movement->State, EnemyState::Death);
    EXPECT_FALSE(p.e.agent->Enabled());
    EXPECT_TRUE(p.NotSearching());
}

// An armed enemy's weapon and animation follow the hub too: pause holds fire and freezes the pose, death
// drops the weapon.
TEST(EnemySystemHolderParts, PauseHoldsAnArmedEnemysFireAndDeathDropsItsWeapon) {
    enemy_test::ArmedEnemy a(WeaponType::Pistol);
    auto& health = a.root->AddComponent<EnemyHealthSystem>();
    // The hub goes on last, after the parts it looks up; the two assertions below depend on that
    // order.
    auto& hub = a.root->AddComponent<EnemySystemHolder>();
    ASSERT_EQ(hub.ShotSystem.Get(), a.shot);
    ASSERT_EQ(hub.AnimationSystem.Get(), a.animation);
    a.w.Frames(1);
    health.SetArenaHealth(10, 0);
    a.shot->TryToSetEnemyShotParameters(1, 1, 1, 0);
    ASSERT_EQ(a.shot->MyState, ShotSystemState::Shooting);

    hub.StopOnPause();
    EXPECT_EQ(a.shot->MyState, ShotSystemState::Empty);
    EXPECT_FALSE(a.animator->Enabled());
    hub.ContinueAfterPause();
    EXPECT_EQ(a.shot->MyState, ShotSystemState::Shooting);
    EXPECT_TRUE(a.animator->Enabled());

    // No hub method is called here: the damage goes to the health system alone, and the weapon and
    // animator are still switched off with the death.
    health.GetDamage(10, {});
    EXPECT_EQ(a.shot->MyState, ShotSystemState::Empty);
    EXPECT_EQ(a.shot->_weaponObject->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(a.animator->Enabled());
}

}  // namespace
}  // namespace game
