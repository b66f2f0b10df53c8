/*
 * Pins the saved JSON form of the player record: the order of its keys, its default values, what
 * survives a save and a load, and which input is refused. Records go out through ToJson and come
 * back through FromJson, with the helpers KeysOf, ThroughText and DefaultsWith doing the
 * conversions in between. Each test builds its own records, so no state is shared and the order of
 * the tests doesn't matter.
 */
#include "game/state/player_data_class.h"

#include <gtest/gtest.h>

#include "game/state/record_test_support.h"

namespace game {
namespace {

using testing::DefaultsWith;
using testing::KeysOf;
using testing::ThroughText;

// KeysOf takes an ordered_json, which keeps insertion order, where a plain nlohmann::json would
// sort the keys. The spellings, Expierence included, are part of the save format: under a renamed
// key an older save's value would be ignored as unknown and the default kept.
TEST(PlayerDataClassTest, SavesItsMembersInOrder) {
    std::vector<std::string> expected = {"Money",
                                         "HardMoney",
                                         "Expierence",
                                         "PlayerLevel",
                                         "PlayedLevelCount",
                                         "TutorialHubPassed1",
                                         "TutorialHubPassed2",
                                         "TutorialFirstLevelsPassed",
                                         "TutorialCurrentLevel",
                                         "ExpierenceLevelTable",
                                         "MoneyRewardLevelTable",
                                         "HardRewardLevelTable",
                                         "CurrentSkinNumber",
                                         "HavingSkins",
                                         "SkinsPrices"};
    EXPECT_EQ(KeysOf(PlayerDataClass().ToJson()), expected);
}

TEST(PlayerDataClassTest, StartsWithTheDefaults) {
    PlayerDataClass record;
    EXPECT_EQ(record.Money, 0);
    EXPECT_EQ(record.HardMoney, 0);
    EXPECT_EQ(record.Expierence, 0);
    EXPECT_EQ(record.PlayerLevel, 1);
    EXPECT_EQ(record.PlayedLevelCount, 0);
    EXPECT_FALSE(record.TutorialHubPassed1 || record.TutorialHubPassed2 || record.TutorialFirstLevelsPassed);
    EXPECT_EQ(record.TutorialCurrentLevel, 0);
    EXPECT_EQ(record.CurrentSkinNumber, 0);
    EXPECT_EQ(record.HavingSkins, (std::array<bool, 5>{true, false, false, false, false}));
    EXPECT_EQ(record.SkinsPrices, (std::array<int32_t, 5>{0, 5000, 5000, 5000, 5000}));
    // The rewards grow linearly over the 50 rows: k = 0 gives 500 and 10, k = 49 gives 25000 and
    // 500.
    for (int32_t k = 0; k < 50; ++k) {
        EXPECT_EQ(record.MoneyRewardLevelTable[k], 500 * (k + 1));
        EXPECT_EQ(record.HardRewardLevelTable[k], 10 * (k + 1));
    }
}

// Entries grow by roughly 1.54 a step, so the one after 1503084672 would pass 2147483647, and from
// index 39 on the table stays at that limit. Between 2^30 and 2^31 floats lie 128 apart and
// 1503084672 is a multiple of 128; a curve computed in double precision need not land on the same
// numbers.
TEST(PlayerDataClassTest, ExperienceCurveMatchesSinglePrecisionValues) {
    // Binding the reference to a member of the temporary keeps the whole record alive until the
    // end of the test.
    const PlayerDataClass::LevelTable& table = PlayerDataClass().ExpierenceLevelTable;
    std::vector<int32_t> first = {100, 155, 240, 371, 574, 886, 1369, 2114, 3265, 5043};
    EXPECT_EQ(std::vector<int32_t>(table.begin(), table.begin() + 10), first);
    EXPECT_EQ(table[19], 389428);
    EXPECT_EQ(table[38], 1503084672);
    for (size_t k = 39; k < 50; ++k) EXPECT_EQ(table[k], 2147483647) << k;
}

// Every member gets a value other than its default, so one lost on the way to text or back would
// return as its default. Both int32_t limits are included.
TEST(PlayerDataClassTest, RoundTripsEveryMember) {
    PlayerDataClass record;
    record.Money = 2147483647;
    record.HardMoney = -3;
    record.Expierence = 77;
    record.PlayerLevel = 12;
    record.PlayedLevelCount = 40;
    record.TutorialHubPassed1 = true;
    record.TutorialHubPassed2 = true;
    record.TutorialFirstLevelsPassed = true;
    record.TutorialCurrentLevel = 4;
    record.ExpierenceLevelTable[3] = 9;
    record.MoneyRewardLevelTable[49] = 1;
    record.HardRewardLevelTable[0] = -2147483647 - 1;
    record.CurrentSkinNumber = 2;
    record.HavingSkins = {true, false, true, false, true};
    record.SkinsPrices[4] = 123;
    EXPECT_EQ(ThroughText(record), record);
}

// Each row spoils one member of an otherwise valid record. Numbers are not parsed from strings,
// rounded or clamped, 1 is no bool, and a fixed-size array of five refuses two entries as well as
// six. A null is an error, unlike a member that is absent.
TEST(PlayerDataClassTest, ADamagedMemberRejectsTheRecord) {
    struct Case {
        const char* member;
        nlohmann::json value;
    } cases[] = {
        {"Money", "120"},
        {"Money", 1.5},
        {"Money", 1e12},
        {"Money", 1000000000000},
        {"Money", 2147483648u},
        {"Money", -2147483649},
        {"Money", true},
        {"Money", nullptr},
        {"TutorialHubPassed1", 1},
        {"HavingSkins", {true, false}},
        {"HavingSkins", {true, false, false, false, false, false}},
        {"HavingSkins", true},
        {"SkinsPrices", {0, 5000, "5000", 5000, 5000}},
        {"ExpierenceLevelTable", nlohmann::json::array()},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(PlayerDataClass::FromJson(DefaultsWith<PlayerDataClass>(c.member, c.value)),
                     std::invalid_argument)
            << c.member << " = " << c.value.dump();
    }
    EXPECT_THROW(PlayerDataClass::FromJson(nlohmann::json::array()), std::invalid_argument);
}

TEST(PlayerDataClassTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    PlayerDataClass expected;
    expected.Money = 5;
    expected.HardMoney = -2147483647 - 1;
    // -2147483648 is the lowest value accepted, one above the -2147483649 refused as damaged.
    nlohmann::json json = {{"Money", 5}, {"HardMoney", -2147483648}, {"NotAMember", "anything"}};
    EXPECT_EQ(PlayerDataClass::FromJson(json), expected);
}

}  // namespace
}  // namespace game
