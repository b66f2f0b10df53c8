/*
 * Drives the enemy movement system at two levels: its static rules are called directly with tables
 * of numbers, and its states are run frame by frame in a small scene. Scene tests place a player
 * and enemies, set the points or containers, and run at least a frame before calling the system's
 * methods. They judge the outcome by state, markers, agent and destination. Time passes only
 * through the test world, at 60 frames per second, so every wait is a number of simulated frames.
 */
#include "game/enemies/enemy_movement_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/enemies/enemy_test_scene.h"

namespace {

using enemy_test::Enemy;
using enemy_test::Room;
using game::EnemyMovementSystem;
using game::EnemyState;
using vt::Vec3;

// ---------------------------------------------------------------- rules

struct ReachCase {
    float remaining;
    bool reached;
};

class EnemyPatrolReversal : public ::testing::TestWithParam<ReachCase> {};

TEST_P(EnemyPatrolReversal, TurnsBackOnlyBelowThreeUnits) {
    EXPECT_EQ(EnemyMovementSystem::IsPointReached(GetParam().remaining), GetParam().reached);
}

// The limit itself is excluded: 2.99 counts as reached and exactly 3 does not, so a change from
// "below" to "at most" fails here.
INSTANTIATE_TEST_SUITE_P(Distances, EnemyPatrolReversal,
                         ::testing::Values(ReachCase{0, true}, ReachCase{2.99f, true}, ReachCase{3, false},
                                           ReachCase{3.01f, false}, ReachCase{40, false}));

// One turning step: `angle` is the plain difference between the two yaws, while `yaw` is where the
// body stands after moving a tenth of the shorter arc, or a hundredth with a shield. From 350 to
// 10 the difference is 340, but the arc is 20, so the step is 2 and the result 352.
struct TurnCase {
    float oldYaw, newYaw;
    bool shield;
    float angle, yaw;
};

class EnemyYawWrap : public ::testing::TestWithParam<TurnCase> {};

TEST_P(EnemyYawWrap, ReportsTheRawDifferenceAndEasesAlongTheShorterArc) {
    const TurnCase& c = GetParam();
    const EnemyMovementSystem::Turn turn = EnemyMovementSystem::TurnTowards(c.oldYaw, c.newYaw, c.shield);
    EXPECT_NEAR(turn.angle, c.angle, 1e-3f);
    EXPECT_NEAR(turn.yaw, c.yaw, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Yaws, EnemyYawWrap,
    ::testing::Values(TurnCase{350, 10, false, 340, 352},  // across north: a big raw number, a small step
                      TurnCase{10, 350, false, 340, 8}, TurnCase{0, 90, false, 90, 9},
                      TurnCase{0, 90, true, 90, 0.9f},  // a shield carrier turns ten times slower
                      TurnCase{180, 190, false, 10, 181}, TurnCase{5, 355, true, 350, 4.9f},
                      TurnCase{30, 30, false, 0, 30}));

// `expected` is an index into `points`, not a distance.
struct FarthestCase {
    std::vector<Vec3> points;
    Vec3 from;
    size_t expected;
};

class EnemyBossHidingPlace : public ::testing::TestWithParam<FarthestCase> {};

TEST_P(EnemyBossHidingPlace, IsTheFarthestAndTheFirstOfEquals) {
    const FarthestCase& c = GetParam();
    EXPECT_EQ(EnemyMovementSystem::FarthestPoint(c.points, c.from), c.expected);
}

// The first case ties at 5 units and must give the lower index. From (4, 0, 0) the distances are
// 4, 1 and 9, so index 2 wins. A single point is chosen wherever the boss stands. In the last case
// the winner is 9 units straight up, which shows that height counts in the distance.
INSTANTIATE_TEST_SUITE_P(Places, EnemyBossHidingPlace,
                         ::testing::Values(FarthestCase{{{0, 0, 0}, {5, 0, 0}, {-5, 0, 0}}, {0, 0, 0}, 1},
                                           FarthestCase{{{0, 0, 0}, {5, 0, 0}, {-5, 0, 0}}, {4, 0, 0}, 2},
                                           FarthestCase{{{1, 0, 1}}, {50, 0, 50}, 0},
                                           FarthestCase{{{0, 0, 3}, {0, 9, 0}}, {0, 0, 0}, 1}));

struct HideCase {
    float draw, healthFraction;
    bool hides;
};

class EnemyBossHides : public ::testing::TestWithParam<HideCase> {};

TEST_P(EnemyBossHides, OnlyWhenTheDrawExceedsTheHealthLeft) {
    EXPECT_EQ(EnemyMovementSystem::BossHides(GetParam().draw, GetParam().healthFraction), GetParam().hides);
}

// The comparison is strict: a draw equal to the health fraction does not hide. As health falls
// more draws exceed it, until at zero health even 0.01 is enough.
INSTANTIATE_TEST_SUITE_P(Draws, EnemyBossHides,
                         ::testing::Values(HideCase{1, 1, false},  // full health never hides
                                           HideCase{0.51f, 0.5f, true}, HideCase{0.5f, 0.5f, false},
                                           HideCase{0.49f, 0.5f, false}, HideCase{0.01f, 0, true}));

// ---------------------------------------------------------------- patrol and alert

TEST(EnemyMovementSystemTest, APatrolWalksToItsEndAndBackAgain) {
    Room r(false);
    Enemy e = r.AddEnemy({-8, 0, -5}, EnemyState::Patrol);
    vt::Transform& end = r.Point({6, 0, -5});
    e.movement->_targetPoint = &end;
    // Read from the object instead of reusing the spawn coordinates, because this exact position
    // is later compared as the other end of the patrol.
    const Vec3 start = e.root->GetTransform().Position();  // where the agent stands on the mesh
    r.w.Frames(1);
    EXPECT_FALSE(end.GetGameObject().ActiveSelf());
    // Each leg ends within reach of its point; then the enemy heads for the other end.
    Vec3 goal = end.Position();
    // Three legs cover the way out, the way back and the way out again, so a patrol that turns
    // only once fails.
    for (int leg = 0; leg < 3; ++leg) {
        ASSERT_TRUE(enemy_test::HeadsFor(e, goal)) << "leg " << leg;
        float nearest = 1e9f;
        // The limit of 600 frames, ten seconds, stops an enemy that never turns from hanging the
        // test. Such a timeout then shows up as a wrong heading in the next leg or in the check
        // after the loop.
        for (int frame = 0; frame < 60 * 10 && enemy_test::HeadsFor(e, goal); ++frame) {
            r.w.Frames(1);
            // Measured after the frame, so the position at which the enemy switches to its new
            // goal is included.
            nearest = std::min(nearest, enemy_test::Flat(e.root->GetTransform().Position(), goal));
        }
        EXPECT_LT(nearest, EnemyMovementSystem::POINT_REACHED_DISTANCE) << "leg " << leg;
        // Exact comparison works here because `goal` is always a copy of one of the two ends.
        goal = goal == start ? end.Position() : start;
    }
    EXPECT_TRUE(enemy_test::HeadsFor(e, goal));
}

struct AlertCase {
    EnemyState state;
    bool joins;  // becomes a patrol toward the player
};

class EnemyAlerted : public ::testing::TestWithParam<AlertCase> {};

TEST_P(EnemyAlerted, OnlyIdleEnemiesGoLookingForThePlayer) {
    Room r(false);
    r.Player({6, 0, 6});
    Enemy e = r.AddEnemy({0, 0, 0}, EnemyState::Rotate, 1);  // a zone too small to see the player from afar
    const Vec3 stood = e.root->GetTransform().Position();
    r.w.Frames(1);
    // The state is written directly, after a frame for start-up, so each case tests the alert
    // alone and not the route into that state.
    e.movement->State = GetParam().state;
    e.movement->StartPatroling();
    if (!GetParam().joins) {
        EXPECT_EQ(e.movement->State, GetParam().state);
        EXPECT_FALSE(e.attention->ActiveSelf());
        // A refused alert must leave both the state and the marker alone; the destination checks
        // below apply only to enemies that join.
        return;
    }
    EXPECT_EQ(e.movement->State, EnemyState::Patrol);
    EXPECT_TRUE(e.attention->ActiveSelf());
    EXPECT_TRUE(enemy_test::HeadsFor(e, Vec3(6, 0, 6)));
    // The player is about 8.5 units away. Six seconds are enough to get there and turn, which
    // shows that the place where the enemy stood became the other end of the patrol.
    r.w.Advance(6);  // walks there, then back toward where it stood
    EXPECT_TRUE(enemy_test::HeadsFor(e, stood));
}

INSTANTIATE_TEST_SUITE_P(
    States, EnemyAlerted,
    ::testing::Values(AlertCase{EnemyState::Pause, true}, AlertCase{EnemyState::Rotate, true},
                      AlertCase{EnemyState::Patrol, true}, AlertCase{EnemyState::FollowUntilSeeing, false},
                      AlertCase{EnemyState::Attack, false}, AlertCase{EnemyState::BossPatrol, false},
                      AlertCase{EnemyState::BossHide, false}, AlertCase{EnemyState::Death, false}));

// ---------------------------------------------------------------- aiming

TEST(EnemyMovementSystemTest, AnAttackingBodyEasesTowardThePlayerAndHoldsFireWhileTurningFar) {
    Room r(false);
    const float yaw = 10 * vt::kDeg2Rad;
    // Puts the player 5 units away at a yaw of 10°, with yaw measured from +z toward +x, hence
    // sine for x and cosine for z.
    r.Player({5 * std::sin(yaw), 0, 5 * std::cos(yaw)});
    Enemy e = r.AddEnemy({0, 0, 0}, EnemyState::Rotate);
    vt::Transform& model = *e.movement->_enemyModel;
    // Starting at 350° makes the turn cross north, where the raw difference is large although the
    // arc is only 20°.
    model.SetEulerAngles({0, 350, 0});
    r.w.Frames(1);
    e.movement->SetTarget();
    EXPECT_EQ(e.movement->State, EnemyState::Attack);
    r.w.Frames(1);
    EXPECT_NEAR(e.movement->CurrentTargetAngle, 340, 0.1f);  // 350° to 10° counts as 340°
    EXPECT_FALSE(e.movement->IsLookAtPlayerDirectly());
    EXPECT_NEAR(model.EulerAngles().y, 352, 0.1f);
    // Each frame leaves nine tenths of the remaining arc, so after about seven frames the body
    // passes north and the raw difference drops from over 350 to under 10. Sixty more frames leave
    // a few hundredths of a degree.
    r.w.Frames(60);
    EXPECT_LT(e.movement->CurrentTargetAngle, 1);
    EXPECT_TRUE(e.movement->IsLookAtPlayerDirectly());
    EXPECT_NEAR(vt::DeltaAngle(model.EulerAngles().y, 10), 0, 0.5f);
}

// ---------------------------------------------------------------- pause, death

TEST(EnemyMovementSystemTest, AfterAPauseAFollowingEnemyFollowsAgainAndAnAttackingOneWaits) {
    Room r(false);
    vt::GameObject& player = r.Player({0, 0, 12});
    // A search radius of 1 keeps both enemies from noticing the distant player themselves, so the
    // states seen below come from the calls made here.
    Enemy follower = r.AddEnemy({-6, 0, -10}, EnemyState::Rotate, 1);
    Enemy attacker = r.AddEnemy({6, 0, -10}, EnemyState::Rotate, 1);
    r.w.Frames(1);
    follower.movement->TryToStartFollowPlayer(false);
    attacker.movement->SetTarget();
    for (Enemy* e : {&follower, &attacker}) e->movement->StopOnPause();
    for (Enemy* e : {&follower, &attacker}) {
        EXPECT_EQ(e->movement->State, EnemyState::Pause);
        EXPECT_FALSE(e->agent->Enabled());
        EXPECT_FALSE(e->attention->ActiveSelf());
    }
    const Vec3 held = follower.root->GetTransform().Position();
    r.w.Advance(3);
    EXPECT_EQ(follower.root->GetTransform().Position(), held);

    const Vec3 moved{4, 0, 12};
    // Moving the player during the pause tells a destination worked out anew on resuming from one
    // merely restored.
    player.GetTransform().SetPosition(moved);
    for (Enemy* e : {&follower, &attacker}) e->movement->ContinueAfterPause();
    EXPECT_EQ(follower.movement->State, EnemyState::FollowUntilSeeing);
    EXPECT_TRUE(follower.attention->ActiveSelf());
    EXPECT_TRUE(enemy_test::HeadsFor(follower, moved));
    EXPECT_EQ(attacker.movement->State, EnemyState::Attack);
    EXPECT_FALSE(attacker.movement->CurrentTargetObject);  // no aim until it sees the player again
    r.w.Advance(2);
    EXPECT_GT(enemy_test::Flat(follower.root->GetTransform().Position(), held), 3);
    EXPECT_EQ(attacker.movement->State, EnemyState::Attack);
}

TEST(EnemyMovementSystemTest, ASecondStopStillResumesTheStateBeforeTheFirst) {
    Room r(false);
    Enemy e = r.AddEnemy({-8, 0, -5}, EnemyState::Patrol);
    e.movement->_targetPoint = &r.Point({8, 0, -5});
    r.w.Frames(1);
    e.movement->StopOnPause();
    // By now the current state is already Pause. Saving it again would overwrite Patrol, and
    // resuming would leave the enemy paused.
    e.movement->StopOnPause();  // game over while paused
    e.movement->ContinueAfterPause();
    EXPECT_EQ(e.movement->State, EnemyState::Patrol);
    EXPECT_TRUE(enemy_test::HeadsFor(e, Vec3(8, 0, -5)));
}

TEST(EnemyMovementSystemTest, AQuickPauseAndResumeLeavesOneTurningChain) {
    // A bare object with only this component keeps the scheduler free of other calls, so the
    // pending count below is the turning chain alone.
    test::TestWorld w;
    auto& movement = w.Create("Enemy").AddComponent<EnemyMovementSystem>();
    w.Frames(1);
    ASSERT_TRUE(movement.IsInvoking("RotateAroundPoint"));
    movement.StopOnPause();
    movement.ContinueAfterPause();  // before the first turn was due
    w.Advance(30);
    // Each turn schedules the next, so a chain that survived the stop would run beside the one
    // started on resuming, and two calls would be pending.
    EXPECT_EQ(w->GetScheduler().PendingCalls(), 1u);
}

TEST(EnemyMovementSystemTest, ARotatingEnemyFacesTheOtherWayEveryFewSeconds) {
    test::TestWorld w;
    auto& movement = w.Create("Enemy").AddComponent<EnemyMovementSystem>();
    std::vector<float> restingYaws;
    float last = -1;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        w.Frames(1);
        const float yaw = std::round(movement.GetTransform().EulerAngles().y);
        // Yaws passed through during a turn are skipped, and a resting yaw is recorded once, on
        // the frame it is first seen. The starting yaw is recorded too, which is why the bounds
        // below are one above the number of half turns.
        if (yaw != last && (yaw == 0 || yaw == 180)) restingYaws.push_back(yaw);
        last = yaw;
    }
    // The delay between turns is 4 s × [0.7, 1.3]: 30 s hold between 4 and 11 half turns.
    ASSERT_GE(restingYaws.size(), 5u);
    ASSERT_LE(restingYaws.size(), 12u);
    // A turn that ended where it began would record the same yaw twice in a row, since the yaws
    // between reset `last`.
    for (size_t i = 1; i < restingYaws.size(); ++i) EXPECT_NE(restingYaws[i], restingYaws[i - 1]);
}

TEST(EnemyMovementSystemTest, DeathIsFinal) {
    Room r(false);
    r.Player({0, 0, 5});
    Enemy e = r.AddEnemy({0, 0, 0}, EnemyState::Rotate);
    r.w.Frames(1);
    e.movement->TryToStartFollowPlayer(true);
    // The marker has to be on before death, or finding it off afterwards would prove nothing.
    ASSERT_TRUE(e.spotted->ActiveSelf());
    e.movement->StopCauseDeath();
    EXPECT_FALSE(e.agent->Enabled());
    EXPECT_FALSE(e.spotted->ActiveSelf());
    // Every call that could otherwise change the state is tried on the dead enemy, including the
    // pause and resume pair, which must not bring back an earlier state or switch the agent on.
    e.movement->SetTarget();
    e.movement->ClearTarget();
    e.movement->TryToStartFollowPlayer(true);
    e.movement->StartPatroling();
    e.movement->StopOnPause();
    e.movement->ContinueAfterPause();
    r.w.Advance(5);
    EXPECT_EQ(e.movement->State, EnemyState::Death);
    EXPECT_FALSE(e.agent->Enabled());
    EXPECT_FALSE(e.movement->IsLookAtPlayerDirectly());
}

// ---------------------------------------------------------------- boss

Enemy Boss(Room& r, std::initializer_list<Vec3> path, std::initializer_list<Vec3> hiding) {
    Enemy e = r.AddEnemy({0, 0, 0}, EnemyState::BossPatrol);
    // Both containers sit at the origin, so the children's offsets from them equal their world
    // positions.
    vt::Transform& paths = r.Point({0, 0, 0});
    vt::Transform& places = r.Point({0, 0, 0});
    // Creation order matters: the boss visits the children of the path container in this order.
    for (Vec3 p : path) r.Point(p, &paths);
    for (Vec3 p : hiding) r.Point(p, &places);
    e.movement->_pathsContainer = &paths;
    e.movement->_hidePointsContainer = &places;
    return e;
}

TEST(EnemyMovementSystemTest, TheBossWalksItsPathInOrderAtVaryingSpeeds) {
    Room r(false);
    const std::vector<Vec3> path{{8, 0, 8}, {-8, 0, 8}, {-8, 0, -8}};
    Enemy e = Boss(r, {path[0], path[1], path[2]}, {{12, 0, 0}});
    // Taken before the first frame as the base speed, because the boss changes the agent's speed
    // as it walks.
    const float speed = e.agent->speed;
    r.w.Frames(1);
    ASSERT_TRUE(enemy_test::HeadsFor(e, path[0]));
    // The path points it heads for, by index, each time it picks the next.
    std::vector<size_t> visited{0};
    for (int frame = 0; frame < 60 * 40 && visited.size() < 5; ++frame) {
        r.w.Frames(1);
        if (enemy_test::HeadsFor(e, path[visited.back()])) continue;
        const size_t next = (visited.back() + 1) % path.size();
        // The index wraps, so five visits read 0, 1, 2, 0, 1. Skipping a point or walking back
        // along the path fails at once.
        ASSERT_TRUE(enemy_test::HeadsFor(e, path[next])) << "after point " << visited.back();
        visited.push_back(next);
        EXPECT_GE(e.agent->speed, 0.7f * speed - 1e-4f);
        EXPECT_LE(e.agent->speed, 1.5f * speed + 1e-4f);
    }
    EXPECT_EQ(visited.size(), 5u);  // round the path and on
    EXPECT_EQ(e.movement->State, EnemyState::BossPatrol);
}

TEST(EnemyMovementSystemTest, AnUnhurtBossThatIsShotFollowsFasterAndDoesNotHide) {
    Room r(false);
    r.Player({0, 0, 10});
    // Two hiding places are on offer, so not hiding is a decision of the boss and not a lack of
    // anywhere to go. At full health the draw cannot exceed the health fraction, which keeps the
    // result independent of chance.
    Enemy e = Boss(r, {{8, 0, 8}, {-8, 0, 8}}, {{12, 0, 0}, {-12, 0, 0}});
    const float speed = e.agent->speed;
    r.w.Frames(1);
    e.movement->TryToStartFollowPlayer(true);
    EXPECT_EQ(e.movement->State, EnemyState::FollowUntilSeeing);
    EXPECT_FLOAT_EQ(e.agent->speed, 1.5f * speed);
    EXPECT_TRUE(enemy_test::HeadsFor(e, Vec3(0, 0, 10)));
    EXPECT_TRUE(e.movement->IsInvoking("CheckFollowProccess"));
}

TEST(EnemyMovementSystemTest, TheBossPhraseHaltsTheBossFacingThePlayerUntilItGoesOn) {
    Room r(false);
    r.Player({10, 0, 0});
    Enemy e = Boss(r, {{0, 0, 10}}, {{12, 0, 0}});
    r.w.Advance(1);
    // Taken before the halt and compared a second later with a tolerance of 1°, so a boss that
    // walked on noticeably before stopping would miss the expected yaw.
    const Vec3 toPlayer = r.player->GetTransform().Position() - e.root->GetTransform().Position();
    e.movement->StopOnBossPhrase();
    r.w.Advance(1);
    EXPECT_TRUE(e.agent->IsStopped());
    // Unlike a pause, the phrase only stops the agent and leaves it enabled.
    EXPECT_TRUE(e.agent->Enabled());
    const Vec3 held = e.root->GetTransform().Position();
    const Vec3 facing = e.root->GetTransform().EulerAngles();
    // Pitch and roll stay level, so the boss turns about the vertical axis only. The angle
    // difference is used because a tiny negative tilt may read as nearly 360.
    EXPECT_NEAR(vt::DeltaAngle(facing.x, 0), 0, 0.01f);
    EXPECT_NEAR(vt::DeltaAngle(facing.z, 0), 0, 0.01f);
    EXPECT_NEAR(vt::DeltaAngle(facing.y, std::atan2(toPlayer.x, toPlayer.z) * vt::kRad2Deg), 0, 1);
    r.w.Advance(1);
    EXPECT_LT(vt::Distance(e.root->GetTransform().Position(), held), 1e-3f);

    e.movement->ContinueOnBossPhrase();
    EXPECT_FALSE(e.agent->IsStopped());
    r.w.Advance(1);
    // Clearing the stop must be enough for the boss to walk on, with no new destination given by
    // the test.
    EXPECT_GT(vt::Distance(e.root->GetTransform().Position(), held), 1);
}

}  // namespace
