// How many enemies take part and how tough they are, case by case.

#include "game/level/enemy_scaling.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace game {
namespace {

// The share is what the level alone asks for; the count is how many really take part, after the
// exceptions for the last room and the tutorial and the limits set by the enemies present.
struct CountCase {
    const char* name;
    int32_t enemies, level, room, maxLevelCount;
    bool tutorialLevelsPassed, testLevelHolder;
    int32_t share, count;
};

class EnemyCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(EnemyCountTest, ChoosesHowManyTakePart) {
    const CountCase& c = GetParam();
    const EnemyCountChoice choice = ChooseEnemyCount(c.enemies, c.level, c.room, c.maxLevelCount,
                                                     c.tutorialLevelsPassed, c.testLevelHolder);
    EXPECT_EQ(choice.share, c.share);
    EXPECT_EQ(choice.count, c.count);
}

// The shares add up as half the enemies, plus the level's place in its cycle, plus one per
// completed cycle. Level 24 with a cycle of 5 gives 5 + 3 + 4 = 12, cut to the 10 present. A cycle
// of 0 is taken as 1, so level 3 has two completed cycles: 5 + 0 + 2 = 7. The share stays 5 even
// where everyone takes part.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyCountTest,
    ::testing::Values(CountCase{"HalfAtTheFirstLevel", 10, 1, 2, 5, true, false, 5, 5},
                      CountCase{"GrowsWithinACycle", 10, 4, 2, 5, true, false, 8, 8},
                      CountCase{"AndPerCompletedCycle", 10, 6, 2, 5, true, false, 6, 6},
                      CountCase{"TheLastRoomUsesEveryone", 10, 1, 5, 5, true, false, 5, 10},
                      CountCase{"TutorialLevelsUseEveryone", 10, 1, 2, 5, false, false, 5, 10},
                      CountCase{"ATestHolderScalesDuringTheTutorial", 10, 1, 2, 5, false, true, 5, 5},
                      CountCase{"NeverMoreThanThereAre", 10, 24, 2, 5, true, false, 12, 10},
                      CountCase{"AtLeastOne", 1, 1, 2, 5, true, false, 0, 1},
                      CountCase{"NoEnemiesStayNone", 0, 1, 2, 5, true, false, 0, 0},
                      CountCase{"AnEmptyCycleCountsAsOneLevel", 10, 3, 2, 0, true, false, 7, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// Inputs for one enemy's toughness; there is no cycle length among them, so the five-level cycle a
// row relies on comes from the scaling code itself.
struct HealthCase {
    const char* name;
    float playerHealth, playerWeaponRate;
    std::vector<float> enemyRates;
    int32_t level, room, playerLevel, noLoseRow, enemyCount;
    EnemyToughness expected;
};

class EnemyHealthTest : public ::testing::TestWithParam<HealthCase> {};

TEST_P(EnemyHealthTest, ScalesFromThePlayerAndTheRoom) {
    const HealthCase& c = GetParam();
    EnemyScaling s;
    s.playerHealth = c.playerHealth;
    s.playerWeaponRate = c.playerWeaponRate;
    s.enemyWeaponRates = c.enemyRates;
    s.level = c.level;
    s.room = c.room;
    s.playerLevel = c.playerLevel;
    s.noLoseRow = c.noLoseRow;
    s.enemyCount = c.enemyCount;
    const EnemyToughness t = ScaleEnemyHealth(s);
    EXPECT_EQ(t.health, c.expected.health);
    EXPECT_EQ(t.armor, c.expected.armor);
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// The third row's 146.41 rounds up to 147, and 148 − 35 + 1 gives 114. With an infinite rate the
// base stops at 2147483647; one more, less 10, plus 3 gives 2147483641, which needs 64-bit steps
// on the way. Without player health the base is 0, and the added one leaves an enemy with 1
// health.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyHealthTest,
    ::testing::Values(
        // a = ceiling(10 × 10 × 2.5 × 1 × 1.3 × 1.1 / 2) = 179; 180 > 16: armour 13, 180 − 10 + 3.
        HealthCase{"SecondLevelThirdRoom", 5, 10, {1, 1}, 2, 3, 1, 0, 2, {173, 13}},
        // a = ceiling(10 × 1 × 59.7 × 1 × 1.5 × 1.1 / 10) = 99: 100 − 15 + 5 = 90, then 360 → 180 → 90.
        HealthCase{"LastRoomOfTheThirdLevel", 597, 1, std::vector<float>(10, 1), 3, 5, 1, 0, 10, {90, 12}},
        // Level 7 of a 5-level cycle is one cycle in; a streak of 2 adds 10 %: a = ceiling(146.41).
        HealthCase{"CyclesAndStreakGrowIt", 10, 1, {1}, 7, 1, 1, 2, 1, {114, 36}},
        HealthCase{"UnarmedEnemiesCountOneEach", 5, 10, {0, 0}, 2, 3, 1, 0, 2, {173, 13}},
        HealthCase{"ANeverFiringWeaponSaturates", 5, kInf, {1, 1}, 2, 3, 1, 0, 2, {2147483641, 13}},
        HealthCase{"NoPlayerHealthGivesOne", 0, 10, {1, 1}, 2, 3, 1, 0, 2, {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The base is 64 bits wide, so adding one to the largest 32-bit value does not overflow.
struct BaseCase {
    int64_t base;
    int32_t level, room;
    EnemyToughness expected;
};

class ToughnessFromBaseTest : public ::testing::TestWithParam<BaseCase> {};

TEST_P(ToughnessFromBaseTest, AddsArmourPastTheThreshold) {
    const BaseCase& c = GetParam();
    EXPECT_EQ(ToughnessFromBaseHealth(c.base, c.level, c.room), c.expected);
}

// One is added to the base before it is compared with the threshold. Past it, a room before the
// last takes off 5 per level, adds the room number, and gives armour of both together: at level 2,
// room 3 that is 10 + 3 = 13. In the last room health is multiplied by four and large results are
// halved: 44 stays, 160 is halved once and 360 twice. The final row is held at the 32-bit limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToughnessFromBaseTest,
    ::testing::Values(
        BaseCase{179, 2, 3, {173, 13}}, BaseCase{99, 3, 5, {90, 12}},
        BaseCase{15, 2, 3, {16, 0}},  // 16 is not past 16
        BaseCase{10, 1, 5, {44, 4}},  // 11 is not past 13; four times is 44
        BaseCase{39, 1, 5, {80, 4}},  // 40 − 5 + 5 → 160 → 80
        BaseCase{std::numeric_limits<int32_t>::max(), 0, 1, {std::numeric_limits<int32_t>::max(), 1}}));

}  // namespace
}  // namespace game
