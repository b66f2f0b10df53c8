/*
 * Pins the saved JSON form of the progress record in the same way as a set of independent cases:
 * key order, defaults, round trip and refused input. Unlike a record of integers and fixed arrays,
 * it holds single-precision values and a list of shield parts whose length may vary, so the cases
 * centre on float precision, float range and list length.
 */
#include "game/state/progress_data_class.h"

#include <gtest/gtest.h>

#include "game/state/record_test_support.h"

namespace game {
namespace {

using testing::DefaultsWith;
using testing::KeysOf;
using testing::ThroughText;

// The expected names are the keys of the save format, so a reordered, added or renamed member
// fails here.
TEST(ProgressDataClassTest, SavesItsMembersInOrder) {
    std::vector<std::string> expected = {"CurrentShieldParts",    "CurrentHealth",     "CollectedMoney",
                                         "CollectedExp",          "CurrentWeaponType", "LoseInRoomCounter",
                                         "LastAbilityRoomNumber", "NoLoseRowCounter",  "Tutorial",
                                         "IsFirstLevel",          "IsGreenBlood",      "FirstOfferBuyed",
                                         "FirstOfferClosed"};
    EXPECT_EQ(KeysOf(ProgressDataClass().ToJson()), expected);
}

TEST(ProgressDataClassTest, StartsWithTheDefaults) {
    ProgressDataClass record;
    EXPECT_EQ(record.CurrentShieldParts, std::vector<float>(5, 0.0f));
    EXPECT_EQ(record.CurrentHealth, 0.0f);
    EXPECT_EQ(record.CollectedMoney, 0);
    EXPECT_EQ(record.CollectedExp, 0);
    EXPECT_EQ(record.CurrentWeaponType, 1);
    EXPECT_EQ(record.LoseInRoomCounter, 0);
    EXPECT_EQ(record.LastAbilityRoomNumber, 0);
    EXPECT_EQ(record.NoLoseRowCounter, 0);
    EXPECT_FALSE(record.Tutorial);
    EXPECT_TRUE(record.IsFirstLevel);
    EXPECT_TRUE(record.IsGreenBlood);
    EXPECT_FALSE(record.FirstOfferBuyed);
    EXPECT_FALSE(record.FirstOfferClosed);
}

// 0.1f, 3.3f and 1e-7f have no exact binary form, so the text must carry enough digits to give
// back the identical float. The lists of none, two and seven parts show that the default five is
// no fixed size.
TEST(ProgressDataClassTest, RoundTripsEveryMemberAndAnyNumberOfShieldParts) {
    ProgressDataClass record;
    record.CurrentHealth = 0.1f;
    record.CollectedMoney = 1234;
    record.CollectedExp = 99;
    record.CurrentWeaponType = 6;
    record.LoseInRoomCounter = 2;
    record.LastAbilityRoomNumber = 3;
    record.NoLoseRowCounter = 17;
    record.Tutorial = true;
    record.IsFirstLevel = false;
    record.IsGreenBlood = false;
    record.FirstOfferBuyed = true;
    record.FirstOfferClosed = true;
    for (std::vector<float> parts : {std::vector<float>{}, {3.3f, 1e-7f}, {6, 6, 6, 6, 6, 6, 6}}) {
        record.CurrentShieldParts = parts;
        EXPECT_EQ(ThroughText(record), record);
    }
}

// 1e39 is a valid double but lies above the largest float, about 3.4e38, so it is refused instead
// of becoming infinity. A bare 3.0 is not taken as a list of one part, nor 0 as false.
TEST(ProgressDataClassTest, ADamagedMemberRejectsTheRecord) {
    struct Case {
        const char* member;
        nlohmann::json value;
    } cases[] = {
        {"CurrentShieldParts", {1.0, "2"}},
        {"CurrentShieldParts", 3.0},
        {"CurrentShieldParts", {1.0, 1e39}},
        {"CurrentHealth", "full"},
        {"CurrentHealth", nullptr},
        {"CollectedMoney", 1e12},
        {"IsGreenBlood", 0},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(ProgressDataClass::FromJson(DefaultsWith<ProgressDataClass>(c.member, c.value)),
                     std::invalid_argument)
            << c.member << " = " << c.value.dump();
    }
}

// JSON keeps 250 as an integer, not a floating-point number, and a float member must take both
// kinds. Otherwise a hand-written or reformatted save without the ".0" would be refused.
TEST(ProgressDataClassTest, AWholeNumberIsAcceptedForASingle) {
    EXPECT_EQ(ProgressDataClass::FromJson({{"CurrentHealth", 250}}).CurrentHealth, 250.0f);
}

}  // namespace
}  // namespace game
