/*
 * Checks the arithmetic of gaining player levels: experience plus a reward becomes levels, the
 * levels gained become money, and sums stop at the int32_t limits. The parameterized cases use the
 * tables of a default-constructed PlayerDataClass, so changing those defaults means recomputing
 * the expected numbers here.
 */
#include "game/ui/level/level_up.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// expected holds the level reached, the experience left inside it, what that level requires, and
// whether a level was gained.
struct CountCase {
    const char* name;
    int32_t level, experience, reward;
    ExperienceCount expected;
};

class CountExperienceTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountExperienceTest, ClimbsTheDefaultTable) {
    const CountCase& c = GetParam();
    EXPECT_EQ(CountExperience(PlayerDataClass().ExpierenceLevelTable, c.level, c.experience, c.reward),
              c.expected);
}

// Each requirement is taken off the sum before the next is tried: 0 + 300 pays 100, then 155,
// leaving 45 of the 240 that level 3 asks. Meeting a requirement exactly is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountExperienceTest,
    ::testing::Values(CountCase{"NoLevelUp", 1, 10, 50, {1, 60, 100, false}},
                      CountCase{"JustShort", 1, 0, 99, {1, 99, 100, false}},
                      CountCase{"Ninety_plus_thirty", 1, 90, 30, {2, 20, 155, true}},
                      CountCase{"ExactlyEnough", 1, 90, 10, {2, 0, 155, true}},
                      CountCase{"Zero_plus_three_hundred", 1, 0, 300, {3, 45, 240, true}},
                      // The sum saturates; the last table level is as high as the count goes.
                      CountCase{"HugeRewardSaturates", 49, kMax, kMax, {50, 0, kMax, true}},
                      CountCase{"NoLevelPastTheTable", 50, kMax, 1, {50, kMax, kMax, false}},
                      CountCase{"DamagedLevelCountsAsTheFirst", 0, 0, 50, {1, 50, 100, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// A reward of 3 buys three levels, from 1 to 4, with nothing left.
TEST(CountExperience, ADamagedTableOfZerosStillEnds) {
    PlayerDataClass::LevelTable zeros{};
    const ExperienceCount count = CountExperience(zeros, 1, 0, 3);
    EXPECT_EQ(count.level, 4);  // each requirement counts as 1
    EXPECT_EQ(count.experience, 0);
    EXPECT_EQ(count.requirement, 1);
}

struct MoneyCase {
    int32_t lastLevel, newLevel, expected;
};

class LevelMoneyRewardTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(LevelMoneyRewardTest, SumsOneEntryPerLevelGained) {
    const MoneyCase& c = GetParam();
    EXPECT_EQ(LevelMoneyReward(PlayerDataClass().MoneyRewardLevelTable, c.lastLevel, c.newLevel), c.expected);
}

// Leaving level 1 pays 500 and leaving level 2 pays 1000, so going from 1 to 3 sums to 1500.
INSTANTIATE_TEST_SUITE_P(Cases, LevelMoneyRewardTest,
                         ::testing::Values(MoneyCase{1, 2, 500}, MoneyCase{1, 3, 1500}, MoneyCase{2, 4, 2500},
                                           MoneyCase{3, 3, 0}, MoneyCase{49, 50, 24500},
                                           MoneyCase{50, 52, 25000}));  // entry 50 is past the table

TEST(SaturatingAdd, StopsAtTheLimits) {
    EXPECT_EQ(SaturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(SaturatingAdd(std::numeric_limits<int32_t>::min(), -1), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(SaturatingAdd(2, 3), 5);
}

}  // namespace
}  // namespace game
