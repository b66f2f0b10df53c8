/*
 * Checks the ability record on its own, without a world or a holder: its defaults, its reset and
 * its conversion to and from JSON. A default-constructed record is the yardstick throughout,
 * compared whole so that a stray change in any compared member shows. Writing must give fixed
 * names, order and values. Reading is strict about members that are present but wrong, and lenient
 * about those that are absent.
 */
#include "game/abilities/ability_class.h"

#include <gtest/gtest.h>

#include "game/state/record_test_support.h"

namespace game {
namespace {

using testing::DefaultsWith;
using testing::ThroughText;

// The saved form names every modifier in declaration order; content and old saves rely on these names.
TEST(AbilityClassTest, SavesEveryModifierByNameInOrderWithItsDefault) {
    const std::vector<int> none(12, -1);
    // ordered_json keeps insertion order and compares by it, so moving a member fails here; plain
    // nlohmann::json sorts its keys and would hide that. The f suffix matters for 0.01f, whose
    // widened value differs from the double 0.01.
    const nlohmann::ordered_json expected = {
        {"IncreaseSpeedKoef", 1.0f},
        {"EvadeChance", 0.0f},
        {"EnemyDamageKoef", 1.0f},
        {"HealthKoef", 1.0f},
        {"IsAdditionalShield", false},
        {"AutoHealthRecovery", 0.0f},
        {"AutoArmorRecovery", 0.0f},
        {"SpeedWhenLowHealthKoef", 1.0f},
        {"AidRecoveryKoef", 1.0f},
        {"ArmorRecoveryKoef", 1.0f},
        {"ReloadTimerKoef", 1.0f},
        {"MagazineSizeKoef", 1.0f},
        {"AccuracyKoef", 1.0f},
        {"DamageKoef", 1.0f},
        {"ShotSpeedKoef", 1.0f},
        {"AddHealthByKill", 0.0f},
        {"AddArmorByKill", 0.0f},
        {"DamageByRifle", 1.0f},
        {"DamageByPistol", 1.0f},
        {"DamageByUZI", 1.0f},
        {"DamageByAuto", 1.0f},
        {"DamageByShotgun", 1.0f},
        {"DoubleDamageWithLowHealth", 1.0f},
        {"DoubleEvadeChanceWithLowHealth", 0.0f},
        {"EnemySlowerKoef", 1.0f},
        {"CriticalShotChance", 0.01f},
        {"CriticalShotDamageKoef", 1.0f},
        {"SleepEnemyKoef", 1.0f},
        {"ChanceToKillByShot", 0.0f},
        {"MoneyFromEnemyKoef", 1.0f},
        {"ExpFromEnemyKoef", 1.0f},
        {"EnemyAccuracyKoef", 1.0f},
        {"ChanceToFlyThrowEnemy", 0.0f},
        {"EnemyReloadTimerKoef", 1.0f},
        {"EnemyBleedChance", 0.0f},
        {"heroAbilityArray", none},
        {"fightAbilityArray", none},
        {"enemyAbilityArray", none},
    };
    EXPECT_EQ(AbilityClass().ToJson(), expected);
}

TEST(AbilityClassTest, DefaultDataUndoesEveryPick) {
    AbilityClass record;
    record.IncreaseSpeedKoef = 1.44f;
    record.IsAdditionalShield = true;
    record.CriticalShotChance = 0.5f;
    record.EnemyBleedChance = 0.2f;
    record.heroAbilityArray[0] = 1;
    record.enemyAbilityArray[11] = 1;
    // Resets the record in place, including CriticalShotChance, whose default is 0.01 and not 0 or
    // 1.
    record.DefaultData();
    EXPECT_EQ(record, AbilityClass());
}

TEST(AbilityClassTest, RoundTripsThroughItsSavedForm) {
    AbilityClass record;
    record.IncreaseSpeedKoef = 1.44f;
    record.EvadeChance = 0.15f;
    record.IsAdditionalShield = true;
    record.CriticalShotDamageKoef = 7;
    record.ChanceToFlyThrowEnemy = 0.8f;
    record.heroAbilityArray[4] = 1;
    record.fightAbilityArray[11] = 1;
    record.enemyAbilityArray[10] = 1;
    // The comparison has no tolerance, so values such as 1.44f must come back exactly.
    EXPECT_EQ(ThroughText(record), record);
}

TEST(AbilityClassTest, ADamagedMemberRejectsTheRecord) {
    // The cases are a string for a number, a number for a flag, a value that fits a double but
    // exceeds the float range, an array one slot short, and an array of the right length with
    // fractions.
    struct Case {
        const char* member;
        nlohmann::json value;
    } cases[] = {
        {"DamageKoef", "1.3"},
        {"IsAdditionalShield", 1},
        {"EvadeChance", 1e39},
        {"heroAbilityArray", std::vector<int>(11, -1)},
        {"fightAbilityArray", std::vector<double>(12, 0.5)},
    };
    for (const Case& c : cases) {
        // The type matters: nlohmann's own exceptions do not derive from std::invalid_argument, so
        // one escaping from FromJson would fail the test.
        EXPECT_THROW(AbilityClass::FromJson(DefaultsWith<AbilityClass>(c.member, c.value)),
                     std::invalid_argument)
            << c.member << " = " << c.value.dump();
    }
}

TEST(AbilityClassTest, AMissingMemberKeepsItsDefault) {
    // The JSON integer 2 is accepted for a float member, unlike the string "1.3" above.
    AbilityClass read = AbilityClass::FromJson({{"DamageKoef", 2}});
    AbilityClass expected;
    expected.DamageKoef = 2;
    EXPECT_EQ(read, expected);
}

}  // namespace
}  // namespace game
