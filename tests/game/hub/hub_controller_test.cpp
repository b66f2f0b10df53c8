/*
 * Checks the hub controller's static rules for prices, locks and stepping through models and
 * categories, with no world or controller object. Most rules have a table: a struct is one row,
 * and the parameterised test runs once for each row listed in its instantiation. The last two
 * tests state their cases directly.
 */
#include "game/hub/hub_controller.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

struct PriceCase {
    float price;
    int level;  // the model's current upgrade level; the price asked is for level + 1
    int32_t expected;
};

class UpgradePriceTest : public testing::TestWithParam<PriceCase> {};

TEST_P(UpgradePriceTest, FollowsTheFormulaAndSaturates) {
    const PriceCase& c = GetParam();
    // The test adds the one itself, so the largest level in the table is the int maximum less one;
    // a higher one would overflow here.
    EXPECT_EQ(HubController::UpgradePrice(c.price, c.level + 1), c.expected);
}

// Integer division drops the last digit, giving 2147483640, the largest multiple of ten an int32
// can hold.
constexpr int32_t kMaxTens = std::numeric_limits<int32_t>::max() / 10 * 10;

INSTANTIATE_TEST_SUITE_P(Cases, UpgradePriceTest,
                         testing::Values(PriceCase{800, 1, 10}, PriceCase{800, 2, 30}, PriceCase{800, 5, 210},
                                         PriceCase{5000, 10, 7710},
                                         // Far past what an int32 holds: the most it can pay, never negative.
                                         PriceCase{30000, 2000, kMaxTens}, PriceCase{1e30f, 1, kMaxTens},
                                         PriceCase{800, std::numeric_limits<int>::max() - 1, kMaxTens},
                                         PriceCase{0, 1, 0}));

// The rows fit this rule: an owned model is locked while the player level is below unlockLevel +
// level / 4. For unlock 3 and level 8 that is 3 + 2 = 5, so player level 4 is locked and 5 is not.
// For a model not owned only unlockLevel counts, so level 40 changes nothing.
struct LockCase {
    int32_t playerLevel, unlockLevel;
    bool owned;
    int32_t level;
    bool locked;
};

class LockTest : public testing::TestWithParam<LockCase> {};

TEST_P(LockTest, LocksBelowTheUnlockLevelAndWhenUpgradesOutrunThePlayer) {
    const LockCase& c = GetParam();
    EXPECT_EQ(HubController::IsLocked(c.playerLevel, c.unlockLevel, c.owned, c.level), c.locked);
}

INSTANTIATE_TEST_SUITE_P(Cases, LockTest,
                         testing::Values(LockCase{4, 3, true, 8, true}, LockCase{5, 3, true, 8, false},
                                         LockCase{3, 3, true, 7, true}, LockCase{4, 3, true, 7, false},
                                         LockCase{2, 3, false, 1, true}, LockCase{3, 3, false, 40, false},
                                         LockCase{1, 1, true, 1, false},
                                         // No overflow of unlock level + level / 4.
                                         LockCase{std::numeric_limits<int32_t>::max(),
                                                  std::numeric_limits<int32_t>::max(), true, 8, true}));

// Stepping back from 0 in a list of 9 gives 8, and forward from 8 gives 0.
struct WrapCase {
    int32_t model;
    int direction;
    int32_t count, expected;
};

class WrapModelTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapModelTest, WrapsWithinTheList) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(HubController::WrapModel(c.model, c.direction, c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WrapModelTest,
                         testing::Values(WrapCase{0, -1, 9, 8}, WrapCase{8, 1, 9, 0}, WrapCase{3, 1, 4, 0},
                                         WrapCase{0, -1, 4, 3}, WrapCase{4, 1, 9, 5}, WrapCase{5, -1, 9, 4}));

TEST(HubControllerCategories, CycleBothWaysAndZeroMovesForward) {
    EXPECT_EQ(HubController::StepCategory(WeaponType::Machine, 1), WeaponType::Pistol);
    EXPECT_EQ(HubController::StepCategory(WeaponType::Pistol, -1), WeaponType::Machine);
    EXPECT_EQ(HubController::StepCategory(WeaponType::Pistol, 0), WeaponType::Shotgun);
    EXPECT_EQ(HubController::StepCategory(WeaponType::Auto, -1), WeaponType::Semi);
}

// Within this range only 5, 10, 15 and 20 add a detail.
TEST(HubControllerUpgrades, EveryFifthLevelAddsADetail) {
    for (int32_t level = 2; level <= 21; ++level)
        EXPECT_EQ(HubController::AddsDetail(level), level % 5 == 0) << "level " << level;
}

}  // namespace
}  // namespace game
