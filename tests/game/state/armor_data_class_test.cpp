/*
 * Checks the saved form of the armour record from four sides: the order of its keys, its starting
 * values, a round trip through text and the refusal of damaged members. The tests share no state:
 * each builds its own record, and the damage cases take a default record and replace one member by
 * name.
 */
#include "game/state/armor_data_class.h"

#include <gtest/gtest.h>

#include "game/state/record_test_support.h"

namespace game {
namespace {

using testing::DefaultsWith;
using testing::KeysOf;
using testing::ThroughText;

TEST(ArmorDataClassTest, SavesItsMembersInOrder) {
    std::vector<std::string> expected = {"havingArmor", "armorLevels", "CurrentUpgradedArmorType",
                                         "TotalArmorLevel"};
    EXPECT_EQ(KeysOf(ArmorDataClass().ToJson()), expected);
}

TEST(ArmorDataClassTest, StartsWithTheDefaults) {
    ArmorDataClass record;
    EXPECT_EQ(record.havingArmor, (std::array<bool, 5>{false, true, true, true, false}));
    EXPECT_EQ(record.armorLevels, (std::array<int32_t, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(record.CurrentUpgradedArmorType, 0);
    EXPECT_EQ(record.TotalArmorLevel, 1);
}

TEST(ArmorDataClassTest, RoundTripsEveryMember) {
    ArmorDataClass record;
    record.havingArmor = {true, true, false, true, true};
    record.armorLevels = {4, 3, 3, 3, 9};
    record.CurrentUpgradedArmorType = 4;
    record.TotalArmorLevel = 18;
    EXPECT_EQ(ThroughText(record), record);
}

TEST(ArmorDataClassTest, ADamagedMemberRejectsTheRecord) {
    // Each case spoils one member in its own way: four flags where the record holds five, a
    // fraction among whole numbers, and text where a number belongs.
    struct Case {
        const char* member;
        nlohmann::json value;
    } cases[] = {
        {"havingArmor", {true, true, true, true}},
        {"armorLevels", {1, 1, 1, 1, 1.5}},
        {"TotalArmorLevel", "2"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(ArmorDataClass::FromJson(DefaultsWith<ArmorDataClass>(c.member, c.value)),
                     std::invalid_argument)
            << c.member << " = " << c.value.dump();
    }
}

}  // namespace
}  // namespace game
