// A stand's comparison with the weapon in hand: the four comparison values and how each line reads.

#include <gtest/gtest.h>

#include "game/weapons/weapon_setting.h"
#include "game/weapons/weapon_stand.h"

namespace game {
namespace {

// Checks the static helpers behind a stand's comparison lines. One hand-filled record goes through
// the four value functions, and a table then feeds plain numbers straight to Compare, so the
// grading is tested apart from the way the values are made. A grade holds the finished text, label
// included, and a flag that tells whether the stand's weapon is better.
TEST(WeaponStandValues, FollowTheStatRecord) {
    WeaponSetting s;
    s.Damage = 10;
    s.BulletPerShot = 5;
    s.FireRate = 0.6f;
    s.MagazineSize = 12;
    s.ReloadingDelay = 2;
    s.Accuracy = 0.34f;
    // The expected values are written out as numbers, so a changed weight in a value function
    // shows up here.
    EXPECT_FLOAT_EQ(WeaponStand::DamageValue(s), 15);
    EXPECT_FLOAT_EQ(WeaponStand::FireValue(s), 0.8f);
    EXPECT_FLOAT_EQ(WeaponStand::MagazineValue(s), 11.8f);
    EXPECT_FLOAT_EQ(WeaponStand::AccuracyValue(s), 0.9f);
}

// The values stand in the order Compare takes them: the weapon in hand first, then the one on the
// stand.
struct CompareCase {
    const char* name;
    WeaponStand::StatLine line;
    float player, stand;
    const char* text;
    bool better;
};

class WeaponStandCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(WeaponStandCompare, ReadsTheGradeOfTheDifference) {
    const CompareCase& c = GetParam();
    // The rows fit r = (player - stand) / player, so a negative r means the stand is better. For
    // damage, 10 against 15 gives -0.5 and one plus, 20 gives -1 and two, and 21 gives -1.1 and
    // three.
    const WeaponStand::Grade grade = WeaponStand::Compare(c.line, c.player, c.stand);
    EXPECT_EQ(grade.text, c.text);
    EXPECT_EQ(grade.better, c.better);
}

// Each line may have its own limits: a gain of a tenth already earns two pluses for fire speed,
// while damage needs more than a half. A player value of zero can't be divided by, so the last two
// rows fix what happens there.
INSTANTIATE_TEST_SUITE_P(
    Lines, WeaponStandCompare,
    ::testing::Values(
        // Equality counts as not better.
        CompareCase{"EqualDamage", WeaponStand::DAMAGE_LINE, 10, 10, "Damage -", false},
        CompareCase{"EqualFire", WeaponStand::FIRE_LINE, 0.8f, 0.8f, "Fire Speed -", false},
        CompareCase{"EqualAccuracy", WeaponStand::ACCURACY_LINE, 0.9f, 0.9f, "Accuracy -", false},
        CompareCase{"EqualMagazine", WeaponStand::MAGAZINE_LINE, 11.8f, 11.8f, "Magazine -", false},
        // 10 in hand against 18: r = -0.8.
        CompareCase{"DamageTenAgainstEighteen", WeaponStand::DAMAGE_LINE, 10, 18, "Damage ++", true},
        // The limits belong to the lower grade.
        CompareCase{"DamageAtFirstLimit", WeaponStand::DAMAGE_LINE, 10, 15, "Damage +", true},
        CompareCase{"DamageAtSecondLimit", WeaponStand::DAMAGE_LINE, 10, 20, "Damage ++", true},
        CompareCase{"DamageBeyond", WeaponStand::DAMAGE_LINE, 10, 21, "Damage +++", true},
        CompareCase{"DamageWorse", WeaponStand::DAMAGE_LINE, 10, 4, "Damage --", false},
        CompareCase{"FireSlightlyBetter", WeaponStand::FIRE_LINE, 1, 1.1f, "Fire Speed ++", true},
        CompareCase{"FireMuchBetter", WeaponStand::FIRE_LINE, 1, 1.35f, "Fire Speed +++", true},
        CompareCase{"AccuracyWorse", WeaponStand::ACCURACY_LINE, 1, 0.8f, "Accuracy --", false},
        CompareCase{"MagazineALittleWorse", WeaponStand::MAGAZINE_LINE, 10, 9.5f, "Magazine -", false},
        // Nothing in hand to measure against: any gain is the largest, no difference is none.
        CompareCase{"MagazineFromZero", WeaponStand::MAGAZINE_LINE, 0, 10, "Magazine +++", true},
        CompareCase{"BothZero", WeaponStand::MAGAZINE_LINE, 0, 0, "Magazine -", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
