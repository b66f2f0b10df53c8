// The pure rules of an enemy hit: the damage factors, the one draw behind critical, kill-by-shot and
// bleeding, the pickups dropped and the denser icon grid.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/enemies/enemy_hit_rules.h"

namespace game {
namespace {

// Each category factor set apart so that a wrong one shows.
AbilityClass CategoryFactors() {
    AbilityClass a;
    a.DamageKoef = 1.5f;
    a.DamageByPistol = 2;
    a.DamageByShotgun = 3;
    a.DamageByUZI = 4;
    a.DamageByAuto = 5;
    a.DamageByRifle = 6;
    a.DoubleDamageWithLowHealth = 7;
    return a;
}

struct CategoryCase {
    WeaponType type;
    bool lowHealth;
    float expected;
};

class ShotDamageByCategory : public ::testing::TestWithParam<CategoryCase> {};

// The factors multiply: a pistol shot of 10 gives 10 * 1.5 * 2 = 30, and low health makes it 30 *
// 7 = 210. Semi reads the DamageByUZI factor: 10 * 1.5 * 4 = 60.
TEST_P(ShotDamageByCategory, MultipliesTheCategoryAndLowHealthFactors) {
    const CategoryCase& c = GetParam();
    EXPECT_FLOAT_EQ(BaseShotDamage(CategoryFactors(), c.type, 10, c.lowHealth), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Categories, ShotDamageByCategory,
                         ::testing::Values(CategoryCase{WeaponType::Pistol, false, 30},
                                           CategoryCase{WeaponType::Shotgun, false, 45},
                                           CategoryCase{WeaponType::Semi, false, 60},
                                           CategoryCase{WeaponType::Auto, false, 75},
                                           CategoryCase{WeaponType::Rifle, false, 90},
                                           // A machine gun has no category factor.
                                           CategoryCase{WeaponType::Machine, false, 15},
                                           CategoryCase{WeaponType::Machine, true, 105},
                                           CategoryCase{WeaponType::Pistol, true, 210}));

struct RollCase {
    // The draw is passed in, not made inside the rule, so the exact limits can be tested.
    float r;
    float damage;
    bool killByShot;
    bool bleed;
};

class ShotRollOneDraw : public ::testing::TestWithParam<RollCase> {};

// Chances 0.01 (critical), 0.05 (kill by shot) and 0.2 (bleeding) all read the same draw.
TEST_P(ShotRollOneDraw, CriticalAddsKillMultipliesBleedFollows) {
    AbilityClass a;
    a.CriticalShotChance = 0.01f;
    a.CriticalShotDamageKoef = 2;
    a.ChanceToKillByShot = 0.05f;
    a.EnemyBleedChance = 0.2f;
    const RollCase& c = GetParam();
    const ShotRoll roll = RollShot(a, 10, c.r);
    EXPECT_FLOAT_EQ(roll.Damage, c.damage);
    EXPECT_EQ(roll.KillByShot, c.killByShot);
    EXPECT_EQ(roll.Bleed, c.bleed);
}

// A chance is met only by a draw strictly below it. At 0.005 the critical adds its 2 before the
// tenfold kill: (10 + 2) * 10 = 120. At 0.01 the critical is out and 100 remains; at 0.05 the kill
// is out too, leaving 10; at 0.2 the bleeding ends as well.
INSTANTIATE_TEST_SUITE_P(Draws, ShotRollOneDraw,
                         ::testing::Values(RollCase{0, 120, true, true}, RollCase{0.005f, 120, true, true},
                                           RollCase{0.01f, 100, true, true}, RollCase{0.03f, 100, true, true},
                                           RollCase{0.05f, 10, false, true}, RollCase{0.1f, 10, false, true},
                                           RollCase{0.2f, 10, false, false}, RollCase{1, 10, false, false}));

TEST(ShotRoll, NoKillByShotWhileItsChanceIsNil) {
    AbilityClass a;
    a.ChanceToKillByShot = 0;
    // A draw of 0 is the lowest there is. It must not count as meeting a chance of 0, which a
    // "less than or equal" test would allow.
    EXPECT_FALSE(RollShot(a, 10, 0).KillByShot);
}

struct DropCase {
    float koef;
    int32_t count;
    int32_t expected;
};

class PickupDrops : public ::testing::TestWithParam<DropCase> {};

// Counting whole numbers from 0 amounts to rounding up: below 4.5 lie 0 to 4, which makes 5, and
// below 3 lie 0 to 2, which makes 3.
TEST_P(PickupDrops, EveryWholeNumberBelowFactorTimesCount) {
    const DropCase& c = GetParam();
    EXPECT_EQ(DropCount(c.koef, c.count), c.expected);
}

// A negative or NaN product has no whole number below it to count, so nothing drops. A product too
// large for 32 bits stops at the largest value, as converting it directly would be undefined.
INSTANTIATE_TEST_SUITE_P(Factors, PickupDrops,
                         ::testing::Values(DropCase{1, 3, 3}, DropCase{1, 2, 2}, DropCase{1.5f, 3, 5},
                                           DropCase{1.5f, 2, 3}, DropCase{0, 3, 0}, DropCase{-1, 3, 0},
                                           DropCase{1, 60, 60},
                                           DropCase{std::numeric_limits<float>::quiet_NaN(), 3, 0},
                                           DropCase{1e30f, 3, std::numeric_limits<int32_t>::max()}));

struct BossCase {
    int32_t count;
    int32_t level;
    int32_t expected;
};

class BossDrops : public ::testing::TestWithParam<BossCase> {};

TEST_P(BossDrops, FiveTimesTheLevelOverAndSaturating) {
    const BossCase& c = GetParam();
    EXPECT_EQ(BossDropCount(c.count, c.level), c.expected);
}

// 3 * 5 * 4 = 60, and level 0 pays nothing. At the highest level the product no longer fits in 32
// bits, where signed overflow is undefined, so the result stays at the maximum.
INSTANTIATE_TEST_SUITE_P(
    Levels, BossDrops,
    ::testing::Values(BossCase{3, 4, 60}, BossCase{2, 4, 40}, BossCase{3, 1, 15}, BossCase{3, 0, 0},
                      BossCase{3, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()}));

struct GridCase {
    int32_t armor;
    float cell;
    int32_t constraint;
};

class IconGridDensity : public ::testing::TestWithParam<GridCase> {};

// Authored cells of 60 and a constraint count of 6.
TEST_P(IconGridDensity, OnlyPastEighteenIcons) {
    const GridCase& c = GetParam();
    const IconGrid grid = DenserIconGrid({{60, 60}, 6}, c.armor);
    EXPECT_FLOAT_EQ(grid.CellSize.x, c.cell);
    EXPECT_FLOAT_EQ(grid.CellSize.y, c.cell);
    EXPECT_EQ(grid.ConstraintCount, c.constraint);
}

// Past 18 the cell is 60 * (1 - armor / 180) and the constraint is 6 + armor / 10 in whole
// numbers: 19 gives 6 + 1 = 7. The cell reaches 0 at 180 and is held there, since 400 would make
// it negative, while the constraint goes on to 6 + 40 = 46.
INSTANTIATE_TEST_SUITE_P(Armor, IconGridDensity,
                         ::testing::Values(GridCase{0, 60, 6}, GridCase{18, 60, 6}, GridCase{30, 50, 9},
                                           GridCase{19, 60 * (1 - 19.0f / 180), 7}, GridCase{180, 0, 24},
                                           GridCase{400, 0, 46}));

struct IconCase {
    float armor;
    int32_t icons;
};

class ArmorIcons : public ::testing::TestWithParam<IconCase> {};

// An icon stays until its whole point is used up, so 0.1 still shows one. Armour below zero shows
// none.
TEST_P(ArmorIcons, WhatIsLeftRoundedUp) {
    EXPECT_EQ(ArmorIconCount(GetParam().armor), GetParam().icons);
}

INSTANTIATE_TEST_SUITE_P(Armor, ArmorIcons,
                         ::testing::Values(IconCase{3.5f, 4}, IconCase{3, 3}, IconCase{0.1f, 1},
                                           IconCase{0, 0}, IconCase{-2, 0}));

}  // namespace
}  // namespace game
