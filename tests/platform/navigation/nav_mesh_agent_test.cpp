/*
 * Walks agents over small navigation meshes and checks where they go, how they stop and who
 * controls the transform. Most tests build a room with a wall across z = 0, put an agent on the
 * mesh, give it a destination and run frames. Path state is read from the agent and its position
 * from the transform, because the two can part: a disabled agent loses its path but stays put, and
 * a transform moved from outside keeps its destination.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include "platform/navigation/nav_test_scene.h"

namespace {

using vt::Vec3;

// There is no lower limit on x, so a route past the wall's other end would count as a hit too. The
// only way round is beyond x = 6.25.
bool InsideWall(Vec3 p) {
    return p.x < 6.25f && std::abs(p.z) < 0.25f;
}

TEST(NavMeshAgentTest, WalksRoundTheWallAndStopsWithinStoppingDistance) {
    test::TestWorld w;
    test::WalledRoom(w);
    auto& agent = test::NavAgent(w, {0, 0, -5});
    agent.stoppingDistance = 0.5f;
    ASSERT_TRUE(agent.IsOnNavMesh());
    const Vec3 goal{0, 0, 5};
    ASSERT_TRUE(agent.SetDestination(goal));
    // SetDestination only accepts the request; the path is ready after the next frame, so
    // RemainingDistance is first read then.
    EXPECT_TRUE(agent.PathPending());
    w.Frames(1);
    EXPECT_FALSE(agent.PathPending());
    float remaining = agent.RemainingDistance();
    // From (0, -5) to the wall's end at (6.25, 0) is about 8.0, and the same again to the goal
    // gives 16.0. The limit of 15.5 leaves some slack for the route.
    EXPECT_GT(remaining, 15.5f);  // round the wall's end, not the straight 10
    for (int frame = 0; frame < 60 * 12; ++frame) {
        w.Frames(1);
        const Vec3 p = agent.GetTransform().Position();
        ASSERT_FALSE(InsideWall(p)) << "frame " << frame << " at " << p.x << "," << p.z;
        // The distance left may not grow by more than 0.02 from one frame to the next, which would
        // expose an agent that turns back or takes a detour.
        ASSERT_LE(agent.RemainingDistance(), remaining + 0.02f) << "frame " << frame;
        remaining = agent.RemainingDistance();
    }
    const Vec3 end = agent.GetTransform().Position();
    EXPECT_LE(remaining, agent.stoppingDistance);
    EXPECT_GT(remaining, agent.stoppingDistance / 2);  // it stopped there, not at the goal itself
    EXPECT_LE(vt::Distance(end, goal), agent.stoppingDistance + 0.05f);
    EXPECT_LT(test::Horizontal(agent.Velocity()), 0.01f);
    EXPECT_NEAR(end.y, 0, 0.15f);
}

TEST(NavMeshAgentTest, WithoutAMeshTheAgentIsOffItUntilOneIsBuilt) {
    test::TestWorld w;
    auto& agent = test::NavAgent(w, {1, 0.5f, 1});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({3, 0, 3}));
    EXPECT_EQ(agent.RemainingDistance(), 0);
    w.Frames(30);
    // Compared exactly, height included: an agent without a mesh must not write to its transform
    // at all.
    EXPECT_EQ(agent.GetTransform().Position(), Vec3(1, 0.5f, 1));

    test::NavBox(w, {0, -0.5f, 0}, {10, 1, 10}, true);
    // The rebuild itself places the waiting agent. It is not enabled again and no frame runs
    // before the next check.
    w->System<vt::NavigationSystem>().Rebuild();
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.GetTransform().Position().y, 0, 0.15f);  // placed onto the floor
    EXPECT_TRUE(agent.SetDestination({3, 0, 3}));
}

TEST(NavMeshAgentTest, StoppedAgentStandsAndKeepsItsPath) {
    test::TestWorld w;
    test::WalledRoom(w);
    auto& agent = test::NavAgent(w, {-8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    w.Advance(1);
    agent.SetStopped(true);
    w.Advance(1);  // brakes
    // Taken after a second of braking, so the comparison below measures standing still and not the
    // slowing down.
    const Vec3 held = agent.GetTransform().Position();
    const float remaining = agent.RemainingDistance();
    w.Advance(2);
    EXPECT_LT(vt::Distance(agent.GetTransform().Position(), held), 1e-3f);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_NEAR(agent.RemainingDistance(), remaining, 1e-3f);
    EXPECT_GT(remaining, 5);

    // No new destination is given, so arriving proves that the stopped agent kept its path.
    agent.SetStopped(false);
    w.Advance(6);
    EXPECT_LT(agent.RemainingDistance(), 0.05f);
}

// Two agents walk at each other along the same line; returns their final positions and the closest they came.
struct Crossing {
    Vec3 a, b;
    float closest = 1e9f;
};

Crossing Cross() {
    // Each run has a world of its own, so nothing carries over from the first run to the second.
    test::TestWorld w;
    test::NavBox(w, {0, -0.5f, 0}, {20, 1, 20}, true);
    w->System<vt::NavigationSystem>().Rebuild();
    auto& a = test::NavAgent(w, {-5, 0, 0});
    auto& b = test::NavAgent(w, {5, 0, 0});
    // Each agent's goal is the other's start, which puts them exactly head on: without avoidance
    // they would meet near the middle.
    a.SetDestination({5, 0, 0});
    b.SetDestination({-5, 0, 0});
    Crossing result;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        w.Frames(1);
        const Vec3 d = a.GetTransform().Position() - b.GetTransform().Position();
        result.closest = std::min(result.closest, test::Horizontal(d));
    }
    result.a = a.GetTransform().Position();
    result.b = b.GetTransform().Position();
    return result;
}

TEST(NavMeshAgentTest, CrossingAgentsAvoidEachOtherAndArriveTheSameWayEveryRun) {
    const Crossing first = Cross();
    EXPECT_GE(first.closest, 0.75f);  // radii 0.4 + 0.4, allowing the crowd's soft contact
    EXPECT_LT(vt::Distance(first.a, {5, 0, 0}), 0.1f);
    EXPECT_LT(vt::Distance(first.b, {-5, 0, 0}), 0.1f);
    const Crossing second = Cross();
    // Exact equality is intended here. A tolerance would hide small differences between runs.
    EXPECT_EQ(first.a, second.a);
    EXPECT_EQ(first.b, second.b);
    EXPECT_EQ(first.closest, second.closest);
}

TEST(NavMeshAgentTest, DisabledAgentLeavesTheCrowdAndTheTransformAlone) {
    test::TestWorld w;
    test::WalledRoom(w);
    auto& agent = test::NavAgent(w, {-8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    w.Advance(0.5);
    agent.SetEnabled(false);
    const Vec3 held = agent.GetTransform().Position();
    w.Advance(2);
    EXPECT_EQ(agent.GetTransform().Position(), held);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({8, 0, -5}));

    // Enabled again it stands where it was, without the old path.
    agent.SetEnabled(true);
    // Checked before any frame runs, so enabling must put the agent back on the mesh at once.
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    w.Advance(1);
    EXPECT_LT(vt::Distance(agent.GetTransform().Position(), held), 1e-3f);
}

TEST(NavMeshAgentTest, WarpAndOutsideMovesPlaceTheAgentAnew) {
    test::TestWorld w;
    test::WalledRoom(w);
    auto& agent = test::NavAgent(w, {-8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    w.Advance(0.5);

    // The target is 1 above the floor and the agent lands on it. Unlike a plain move of the
    // transform, a warp also drops the path.
    EXPECT_TRUE(agent.Warp({-4, 1, 5}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_NEAR(agent.GetTransform().Position().y, 0, 0.15f);
    w.Advance(1);
    EXPECT_LT(vt::Distance(agent.GetTransform().Position(), {-4, 0, 5}), 0.15f);

    // Moved by other code, the agent walks on to its destination from the new place.
    ASSERT_TRUE(agent.SetDestination({-4, 0, 8}));
    agent.GetTransform().SetPosition({4, 0, 8});
    w.Frames(1);
    // The agent was near x = -4 before the move. Still being beyond 3.5 a frame later shows that
    // it took over the new place instead of pulling the transform back.
    EXPECT_GT(agent.GetTransform().Position().x, 3.5f);
    w.Advance(4);
    EXPECT_LT(vt::Distance(agent.GetTransform().Position(), {-4, 0, 8}), 0.1f);
}

TEST(NavMeshAgentTest, TurnsTowardItsWayAtAngularSpeed) {
    test::TestWorld w;
    test::WalledRoom(w);
    auto& agent = test::NavAgent(w, {-8, 0, -5});  // facing +z
    agent.angularSpeed = 90;
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));  // along +x: a heading of 90 degrees
    w.Advance(0.5);
    const float early = agent.GetTransform().EulerAngles().y;
    EXPECT_GT(early, 10);
    // Half a second at 90 degrees per second allows 45 degrees, and the extra 0.5 is tolerance.
    EXPECT_LE(early, 45.5f);  // 90 degrees per second
    w.Advance(1.5);
    EXPECT_NEAR(agent.GetTransform().EulerAngles().y, 90, 1);

    // With rotation updates off the agent walks back along -x, yet its heading must stay at the 90
    // degrees it had reached.
    agent.updateRotation = false;
    agent.SetDestination({-8, 0, -5});
    w.Advance(1);
    EXPECT_NEAR(agent.GetTransform().EulerAngles().y, 90, 1);
}

}  // namespace
