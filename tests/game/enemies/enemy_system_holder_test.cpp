// The enemy's hub switches its systems together on pause, game over, revive and when the room
// does not need the enemy.

#include "game/enemies/enemy_system_holder.h"

#include <gtest/gtest.h>

#include "game/enemies/enemy_health_fixture.h"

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

class EnemyHolderSwitches : public EnemyHealthTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(EnemyHolderSwitches, StoppedEnemyTakesNoDamageUntilResumed) {
    SetUpEnemy(10, 0);
    GetParam().stop(*holder);
    health->GetDamage(4, {});
    EXPECT_FLOAT_EQ(health->_health, 10);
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

}  // namespace
}  // namespace game
