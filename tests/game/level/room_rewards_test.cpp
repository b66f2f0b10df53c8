// What the finish of a level and a death pay.

#include "game/level/room_rewards.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct RewardCase {
    int32_t level, collectedMoney, collectedExp;
    RoomRewards expected;
};

class FinishRewardsTest : public ::testing::TestWithParam<RewardCase> {};

TEST_P(FinishRewardsTest, PaysByLevel) {
    const RewardCase& c = GetParam();
    EXPECT_EQ(FinishRewards(c.level, c.collectedMoney, c.collectedExp), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinishRewardsTest,
    ::testing::Values(RewardCase{0, 500, 50, {1000, 120}},  // the tutorial levels, whatever was collected
                      RewardCase{1, 500, 50, {2000, 240}},
                      RewardCase{2, 10, 20, {95, 34}},  // 10 × 4.4652 × e^0.761; 20 × 0.611 × e^1.0412
                      RewardCase{5, 37, 45, {1107, 371}},
                      RewardCase{300, 0, 0, {0, 0}},  // nothing collected pays nothing
                      RewardCase{100, 1000, 1000, {2147483647, 2147483647}}));  // saturates

class GameOverRewardsTest : public ::testing::TestWithParam<RewardCase> {};

TEST_P(GameOverRewardsTest, PaysByLevel) {
    const RewardCase& c = GetParam();
    EXPECT_EQ(GameOverRewards(c.level, c.collectedMoney, c.collectedExp), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameOverRewardsTest,
                         ::testing::Values(RewardCase{0, 10, 10, {44, 5}},  // no fixed amounts for a death
                                           RewardCase{2, 10, 20, {95, 36}}, RewardCase{3, 25, 30, {349, 96}},
                                           RewardCase{300, 0, 0, {0, 0}}));

}  // namespace
}  // namespace game
