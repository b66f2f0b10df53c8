#include "game/enemies/enemy_search_player.h"

#include <gtest/gtest.h>

#include "game/enemies/enemy_test_scene.h"
#include "game/level/game_manager.h"

namespace {

using enemy_test::Enemy;
using enemy_test::Room;
using game::EnemyState;
using vt::Vec3;

// Advances frame by frame until the enemy is in `state` or `seconds` ran out; true when it got there.
bool AdvanceUntil(Room& r, const Enemy& e, EnemyState state, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        if (e.movement->State == state) return true;
        r.w.Frames(1);
    }
    return e.movement->State == state;
}

// An enemy patrolling from (-8, -5) to (8, -5), south of the wall.
Enemy Patroller(Room& r, float searchRadius) {
    Enemy e = r.AddEnemy({-8, 0, -5}, EnemyState::Patrol, searchRadius);
    e.movement->_targetPoint = &r.Point({8, 0, -5});
    return e;
}

TEST(EnemySearchPlayerTest, APatrollingEnemyNoticesThePlayerInSightAndStandsToAttack) {
    Room r(true);
    vt::GameObject& player = r.Player({2, 0, -9});
    Enemy e = Patroller(r, 8);
    r.w.Advance(2.9);
    EXPECT_EQ(e.movement->State, EnemyState::Patrol);  // no look yet, and out of reach
    ASSERT_TRUE(AdvanceUntil(r, e, EnemyState::Attack, 8));
    EXPECT_FALSE(e.agent->Enabled());  // it stands
    EXPECT_EQ(e.movement->CurrentTargetObject.Get(), &player.GetTransform());
    EXPECT_EQ(e.search->Player.Get(), &player);
    EXPECT_LT(enemy_test::Flat(e.root->GetTransform().Position(), player.GetTransform().Position()), 8.5f);
}

TEST(EnemySearchPlayerTest, APlayerBehindTheWallIsInTheZoneButNotSeen) {
    Room r(true);
    r.Player({2, 0, 5});
    Enemy e = Patroller(r, 16);
    bool everInZone = false;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        r.w.Frames(1);
        everInZone = everInZone || e.searchZone->IsPlayerInSearchZone;
        ASSERT_EQ(e.movement->State, EnemyState::Patrol) << "frame " << frame;
    }
    EXPECT_TRUE(everInZone);
    EXPECT_FALSE(e.search->Player);
}

TEST(EnemySearchPlayerTest, LosingSightSendsTheEnemyAfterThePlayerWithTheAttentionMarker) {
    Room r(true);
    vt::GameObject& player = r.Player({-3, 0, -8});
    Enemy e = r.AddEnemy({-3, 0, -4}, EnemyState::Rotate);
    ASSERT_TRUE(AdvanceUntil(r, e, EnemyState::Attack, 4));
    r.w.Advance(1);  // the body eases toward the player
    const vt::Transform& model = *e.movement->_enemyModel;
    ASSERT_GT(std::abs(vt::DeltaAngle(0, model.EulerAngles().y)), 90);

    const Vec3 hidden{-3, 0, 12};  // round the wall and out of the zone
    player.GetTransform().SetPosition(hidden);
    ASSERT_TRUE(AdvanceUntil(r, e, EnemyState::FollowUntilSeeing, 1));
    EXPECT_TRUE(e.attention->ActiveSelf());
    EXPECT_TRUE(e.agent->Enabled());
    EXPECT_TRUE(enemy_test::HeadsFor(e, hidden));
    EXPECT_FALSE(e.movement->CurrentTargetObject);
    r.w.Advance(0.4);
    EXPECT_NEAR(std::abs(vt::DeltaAngle(0, model.LocalEulerAngles().y)), 0, 0.01f);  // back at rest

    // The follow check keeps the destination on the player while the way is long.
    const Vec3 moved{3, 0, 12};
    player.GetTransform().SetPosition(moved);
    r.w.Advance(1);
    EXPECT_TRUE(enemy_test::HeadsFor(e, moved));
    EXPECT_EQ(e.movement->State, EnemyState::FollowUntilSeeing);
}

struct SleepCase {
    float sleepEnemyKoef;
    bool seen;  // the player stands 7 units away; without a weapon the enemy sees 100 × the factor
};

class EnemySleepySight : public ::testing::TestWithParam<SleepCase> {};

TEST_P(EnemySleepySight, TheSightRayIsShortenedByTheRoomsFactor) {
    Room r(false);
    vt::GameObject& level = r.w.Create("Level");
    auto& manager = level.AddComponent<game::GameManager>();
    r.Player({0, 0, 7});
    Enemy e = r.AddEnemy({0, 0, 0}, EnemyState::Rotate, 9);
    r.w.Frames(1);  // the room starts from default abilities; a pick changes them later
    manager.AbilityData.SleepEnemyKoef = GetParam().sleepEnemyKoef;
    r.w.Advance(4.2);  // the zone hears the player just after the first look at 3 s; the next ones see
    EXPECT_TRUE(e.searchZone->IsPlayerInSearchZone);
    EXPECT_EQ(e.movement->State == EnemyState::Attack, GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Koefs, EnemySleepySight,
                         ::testing::Values(SleepCase{1, true}, SleepCase{0.08f, true},
                                           SleepCase{0.06f, false}, SleepCase{0, false}));

struct SightDistanceCase {
    float weaponSearchDistance, sleepEnemyKoef, expected;
};

class EnemySightDistance : public ::testing::TestWithParam<SightDistanceCase> {};

TEST_P(EnemySightDistance, IsTheWeaponsReachTimesTheSleepFactor) {
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(game::EnemySearchPlayer::SightDistance(c.weaponSearchDistance, c.sleepEnemyKoef),
                    c.expected);
}

// A weapon's search distance of 20 gives the enemy a reach of 10.
INSTANTIATE_TEST_SUITE_P(Cases, EnemySightDistance,
                         ::testing::Values(SightDistanceCase{10, 0.7f, 7}, SightDistanceCase{10, 1, 10},
                                           SightDistanceCase{0, 0.7f, 0}));

TEST(EnemySearchPlayerTest, TutorialEnemiesNeverLook) {
    Room r(false);
    r.w.Create("Level").AddComponent<game::GameManager>().State = game::GameState::Tutorial;
    r.Player({0, 0, 3});
    Enemy e = r.AddEnemy({0, 0, 0}, EnemyState::Rotate);
    r.w.Advance(6);
    EXPECT_FALSE(e.search->SearchMode);
    EXPECT_FALSE(e.search->IsInvoking("SearchRaycast"));
    EXPECT_EQ(e.movement->State, EnemyState::Rotate);
}

TEST(EnemySearchPlayerTest, LooksOnlyInSearchModeAndStopsForGoodAtDeath) {
    Room r(false);
    r.Player({0, 0, 3});
    Enemy e = r.AddEnemy({0, 0, 0}, EnemyState::Rotate);
    r.w.Frames(1);
    e.search->StopOnPause();
    r.w.Advance(4);
    EXPECT_EQ(e.movement->State, EnemyState::Rotate);
    EXPECT_TRUE(e.search->IsInvoking("SearchRaycast"));  // the chain goes on, looking at nothing

    e.search->ContinueAfterPause();
    r.w.Advance(0.6);
    EXPECT_EQ(e.movement->State, EnemyState::Attack);

    e.movement->StopCauseDeath();
    e.search->StopCauseDeath();
    r.w.Advance(0.6);
    EXPECT_FALSE(e.search->IsInvoking("SearchRaycast"));
    EXPECT_EQ(e.movement->State, EnemyState::Death);
}

}  // namespace
