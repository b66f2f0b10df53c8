/*
 * Checks the two static helpers of the weapon shop, the swipe classifier and the category labels,
 * by calling them directly, so no world or scene is needed. Swipes run as a table of start and
 * release points, each with the direction it must give. The rows sit on both sides of the length
 * threshold and on the exact diagonals, where a changed comparison would show first.
 */
#include "game/hub/weapon_shop.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Swipe = WeaponShop::Swipe;

struct SwipeCase {
    vt::Vec2 start, end;
    Swipe expected;
};

class SwipeTest : public testing::TestWithParam<SwipeCase> {};

// A 1080 x 1920 screen with a factor of 0.01: the release must be more than 144 pixels away.
TEST_P(SwipeTest, ClassifiesAgainstTheThreshold) {
    const SwipeCase& c = GetParam();
    // The threshold is a squared length: 1080 × 1920 × 0.01 is 20736, which is 144 × 144.
    EXPECT_EQ(WeaponShop::ClassifySwipe(c.start, c.end, 1080.0f * 1920.0f * 0.01f), c.expected);
}

// In the last row the release is 110 to the right and 150 down, so the larger part decides and the
// swipe is Down.
INSTANTIATE_TEST_SUITE_P(Cases, SwipeTest,
                         testing::Values(SwipeCase{{500, 500}, {356, 500}, Swipe::None},  // exactly 144
                                         SwipeCase{{500, 500}, {355, 500}, Swipe::Left},  // just past
                                         SwipeCase{{500, 500}, {645, 500}, Swipe::Right},
                                         SwipeCase{{500, 500}, {500, 645}, Swipe::Up},
                                         SwipeCase{{500, 500}, {500, 355}, Swipe::Down},
                                         SwipeCase{{500, 500}, {500, 500}, Swipe::None},
                                         // An exact diagonal counts as horizontal.
                                         SwipeCase{{500, 500}, {300, 700}, Swipe::Left},
                                         SwipeCase{{500, 500}, {700, 300}, Swipe::Right},
                                         SwipeCase{{500, 500}, {610, 350}, Swipe::Down}));

TEST(WeaponShopLabels, NameEveryCategoryAndNothingElse) {
    EXPECT_EQ(WeaponShop::CategoryLabel(WeaponType::Semi), "Sub Machine Gun");
    EXPECT_EQ(WeaponShop::CategoryLabel(WeaponType::Auto), "Assault Rifle");
    EXPECT_EQ(WeaponShop::CategoryLabel(WeaponType::Machine), "Machine Gun");
    EXPECT_EQ(WeaponShop::CategoryLabel(static_cast<WeaponType>(6)), "");
}

}  // namespace
}  // namespace game
