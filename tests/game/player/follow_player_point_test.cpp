// The follow point's frame step, driven directly: where it heads with and without a target, the start and
// finish limits, the two half-second counters, and no movement while the player is dead.

#include "game/player/follow_player_point.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr float DT = 0.125f;  // exact in binary, so counters reach 0 in exactly four frames

// A room whose player started at z 0 with the point 2 ahead; the finish door is at z 30.
FollowPointInput Room(vt::Vec3 point, vt::Vec3 player) {
    return {.Point = point,
            .Player = player,
            .IsAlive = true,
            .DeltaTime = DT,
            .DownCameraDelta = 0,
            .TopCameraDelta = 30,
            .FollowPointDelta = -2,
            .BaseYPoint = 0,
            .OffsetYWhenAttack = 1};
}

FollowPointInput WithTarget(FollowPointInput in, vt::Vec3 target) {
    in.HasTarget = true;
    in.Target = target;
    return in;
}

struct StepCase {
    const char* name;
    FollowPointInput in;
    FollowPointCounters before;
    vt::Vec3 point;
    FollowPointCounters after;
};

class FollowPointStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FollowPointStepTest, MovesTowardItsGoal) {
    const StepCase& c = GetParam();
    const FollowPointStep step = FollowPlayerPoint::Step(c.in, c.before);
    EXPECT_NEAR(step.Point.x, c.point.x, 1e-5f);
    EXPECT_NEAR(step.Point.y, c.point.y, 1e-5f);
    EXPECT_NEAR(step.Point.z, c.point.z, 1e-5f);
    EXPECT_NEAR(step.Counters.HasTargetCounter, c.after.HasTargetCounter, 1e-6f);
    EXPECT_NEAR(step.Counters.LostTargetCounter, c.after.LostTargetCounter, 1e-6f);
    EXPECT_NEAR(step.Counters.CurrentXCenter, c.after.CurrentXCenter, 1e-6f);
}

const vt::Vec3 TARGET{10, 0, 20};

INSTANTIATE_TEST_SUITE_P(
    Cases, FollowPointStepTest,
    ::testing::Values(
        // No target: the goal is the player's z plus the start gap, at the base height, at the x centre.
        StepCase{"PlayerBehindStartKeepsStartZ", Room({0, 0, 2}, {0, 0, -3}), {}, {0, 0, 2}, {0, 0.5f, 0}},
        StepCase{"PlayerBehindStartPullsBackToStartZ",
                 Room({0, 0, 1}, {0, 0, -3}),
                 {},
                 {0, 0, 1.375f},
                 {0, 0.5f, 0}},
        StepCase{"PlayerInRoomIsTrailed", Room({0, 0, 2}, {0, 0, 10}), {}, {0, 0, 5.75f}, {0, 0.5f, 0}},
        StepCase{"PlayerPastFinishStopsZ",
                 Room({4, 1, 25}, {0, 0, 31}),
                 {0, 0, 2},
                 {3.25f, 0.625f, 25},
                 {0, 0.5f, 0}},
        // Just lost a target: half speed while the counter runs down.
        StepCase{"JustLostTargetReturnsSlowly",
                 Room({0, 0, 2}, {0, 0, 10}),
                 {0.5f, 0, 0},
                 {0, 0, 3.875f},
                 {0.375f, 0.5f, 0}},
        // Just acquired: lean 0.05 of the way to the target, rise to 1 − 0.375, close dt of the gap.
        StepCase{"JustAcquiredTargetLeansGently",
                 WithTarget(Room({0, 0, 2}, {0, 0, 0}), TARGET),
                 {0, 0.5f, 0},
                 {0.0625f, 0.078125f, 1.875f},
                 {0.5f, 0.375f, 0}},
        // Steady target: a quarter of the way in x, a fifth in z, one up, 2.5 × dt of the gap.
        StepCase{"SteadyTargetLeansFurther",
                 WithTarget(Room({0, 0, 2}, {0, 0, 0}), TARGET),
                 {0.5f, 0, 0},
                 {0.78125f, 0.3125f, 2.625f},
                 {0.5f, 0, 0}},
        // The x centre for the next frame follows the player only inside a camera switch zone.
        StepCase{"SwitchZoneCentresOnPlayer",
                 [] {
                     FollowPointInput in = Room({0, 0, 2}, {3, 0, 10});
                     in.HasHorizontalMove = true;
                     return in;
                 }(),
                 {},
                 {0, 0, 5.75f},
                 {0, 0.5f, 3}},
        StepCase{"SwitchZoneWithTargetLeansTheCentre",
                 [] {
                     FollowPointInput in = WithTarget(Room({0, 0, 2}, {3, 0, 0}), TARGET);
                     in.HasHorizontalMove = true;
                     return in;
                 }(),
                 {0.5f, 0, 0},
                 {1.484375f, 0.3125f, 2.625f},
                 {0.5f, 0, 3.7f}},
        StepCase{"OutsideSwitchZoneCentreIsZero",
                 Room({0, 0, 2}, {3, 0, 10}),
                 {0, 0, 5},
                 {1.875f, 0, 5.75f},
                 {0, 0.5f, 0}},
        // Dead: nothing moves and nothing counts, whatever the player's systems report.
        StepCase{"DeadPlayerHoldsThePoint",
                 [] {
                     FollowPointInput in = WithTarget(Room({1, 2, 3}, {0, 0, 10}), TARGET);
                     in.IsAlive = false;
                     return in;
                 }(),
                 {0.25f, 0.125f, 4},
                 {1, 2, 3},
                 {0.25f, 0.125f, 4}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The share of the remaining gap closed in each of `frames` frames toward a fixed goal.
std::vector<float> Shares(const FollowPointInput& start, FollowPointCounters counters, float goalZ,
                          int frames) {
    std::vector<float> shares;
    FollowPointInput in = start;
    for (int i = 0; i < frames; ++i) {
        const FollowPointStep step = FollowPlayerPoint::Step(in, counters);
        shares.push_back((step.Point.z - in.Point.z) / (goalZ - in.Point.z));
        in.Point = step.Point;
        counters = step.Counters;
    }
    return shares;
}

void ExpectShares(const std::vector<float>& shares, const std::vector<float>& expected) {
    ASSERT_EQ(shares.size(), expected.size());
    for (size_t i = 0; i < shares.size(); ++i) EXPECT_NEAR(shares[i], expected[i], 1e-4f) << "frame " << i;
}

TEST(FollowPointCounters, LosingATargetSlowsTheReturnForHalfASecond) {
    // Player at z 10: the goal is z 12. 1.5 × dt for four frames of 0.125 s, then 3 × dt.
    ExpectShares(Shares(Room({0, 0, 2}, {0, 0, 10}), {.HasTargetCounter = 0.5f}, 12, 6),
                 {0.1875f, 0.1875f, 0.1875f, 0.1875f, 0.375f, 0.375f});
}

TEST(FollowPointCounters, AcquiringATargetEasesInForHalfASecond) {
    // Target on the player and no rise: the goal stays at the player, so only the speed changes:
    // dt for four frames, then 2.5 × dt.
    FollowPointInput in = WithTarget(Room({0, 0, 2}, {0, 0, 0}), {0, 0, 0});
    in.OffsetYWhenAttack = 0;
    ExpectShares(Shares(in, {.LostTargetCounter = 0.5f}, 0, 6),
                 {0.125f, 0.125f, 0.125f, 0.125f, 0.3125f, 0.3125f});
}

}  // namespace
}  // namespace game
