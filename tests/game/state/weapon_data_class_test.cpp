/*
 * Pins the saved JSON form of the weapon record and the decimal code that tells which skins of a
 * model are owned. The record is a set of parallel arrays, one per weapon category for each kind
 * of value, and the tests check their order, defaults, exact lengths and round trip through text.
 * The array sizes differ between members, so the defaults are compared as vectors, which checks
 * length and content together. HasSkin is tested directly on codes, without a record.
 */
#include "game/state/weapon_data_class.h"

#include <gtest/gtest.h>

#include "game/state/record_test_support.h"

namespace game {
namespace {

using testing::DefaultsWith;
using testing::KeysOf;
using testing::ThroughText;

// Copies a fixed array into a vector so that arrays of any size can be compared with a literal
// list. The length becomes part of the comparison: a four-entry array never equals a nine-entry
// list.
template <class T, size_t N>
std::vector<T> AsVector(const std::array<T, N>& values) {
    return std::vector<T>(values.begin(), values.end());
}

// The keys come in groups of six, one for each category in the same order, with favouriteWeapons
// last. Case matters in JSON keys: havingUZIs and havingUziSkins are spelled differently, and both
// spellings belong to the save format.
TEST(WeaponDataClassTest, SavesItsMembersInOrder) {
    std::vector<std::string> expected = {
        "havingPistols",        "havingShotguns",        "havingUZIs",
        "havingAutos",          "havingRifles",          "havingMachines",
        "pistolPrices",         "shotgunPrices",         "uziPrices",
        "autoPrices",           "riflePrices",           "machinePrices",
        "pistolUnlockLevels",   "shotgunUnlockLevels",   "uziUnlockLevels",
        "autoUnlockLevels",     "rifleUnlockLevels",     "machineUnlockLevels",
        "pistolLevels",         "shotgunLevels",         "uziLevels",
        "autoLevels",           "rifleLevels",           "machineLevels",
        "pistolFavouriteSkins", "shotgunFavouriteSkins", "uziFavouriteSkins",
        "autoFavouriteSkins",   "rifleFavouriteSkins",   "machineFavouriteSkins",
        "havingPistolSkins",    "havingShotgunSkins",    "havingUziSkins",
        "havingAutoSkins",      "havingRifleSkins",      "havingMachineSkins",
        "favouriteWeapons"};
    EXPECT_EQ(KeysOf(WeaponDataClass().ToJson()), expected);
}

TEST(WeaponDataClassTest, StartsWithTheDefaults) {
    WeaponDataClass r;
    std::vector<bool> firstOwned = {true, false, false, false, false, false, false, false, false};
    // The pointers in the list must share one type, so only arrays of the same size can be looped
    // over together. havingMachines has four entries and is checked on its own.
    for (const auto* having :
         {&r.havingPistols, &r.havingShotguns, &r.havingUZIs, &r.havingAutos, &r.havingRifles}) {
        EXPECT_EQ(AsVector(*having), firstOwned);
    }
    EXPECT_EQ(AsVector(r.havingMachines), std::vector<bool>(4, false));

    EXPECT_EQ(AsVector(r.pistolPrices),
              (std::vector<float>{800, 1000, 1400, 1200, 1600, 2000, 2200, 4000, 5000}));
    EXPECT_EQ(AsVector(r.shotgunPrices),
              (std::vector<float>{1500, 2000, 2400, 3000, 3500, 4500, 5000, 6500, 7500}));
    EXPECT_EQ(AsVector(r.uziPrices),
              (std::vector<float>{2500, 3000, 3500, 4000, 4000, 4500, 5000, 8500, 10000}));
    EXPECT_EQ(AsVector(r.autoPrices),
              (std::vector<float>{4500, 5500, 5000, 4500, 5000, 7000, 8000, 12000, 15000}));
    EXPECT_EQ(AsVector(r.riflePrices),
              (std::vector<float>{5000, 6000, 6500, 7000, 8000, 7000, 10000, 12000, 20000}));
    // The machine arrays don't all have the same length: prices, levels and favourite skins have
    // nine entries, while ownership, unlock levels and owned skins have four. In prices and levels
    // the entries from index 4 on are 0.
    EXPECT_EQ(AsVector(r.machinePrices), (std::vector<float>{15000, 20000, 25000, 30000, 0, 0, 0, 0, 0}));

    EXPECT_EQ(AsVector(r.pistolUnlockLevels), (std::vector<int32_t>{1, 1, 2, 2, 2, 3, 3, 4, 8}));
    EXPECT_EQ(AsVector(r.shotgunUnlockLevels), (std::vector<int32_t>{1, 2, 2, 4, 4, 6, 6, 8, 10}));
    EXPECT_EQ(AsVector(r.uziUnlockLevels), (std::vector<int32_t>{1, 2, 3, 5, 5, 7, 7, 9, 11}));
    EXPECT_EQ(AsVector(r.autoUnlockLevels), (std::vector<int32_t>{2, 3, 4, 6, 6, 8, 8, 10, 12}));
    EXPECT_EQ(AsVector(r.rifleUnlockLevels), (std::vector<int32_t>{3, 4, 5, 6, 7, 9, 10, 10, 14}));
    EXPECT_EQ(AsVector(r.machineUnlockLevels), (std::vector<int32_t>{5, 10, 15, 20}));

    for (const auto* levels :
         {&r.pistolLevels, &r.shotgunLevels, &r.uziLevels, &r.autoLevels, &r.rifleLevels}) {
        EXPECT_EQ(AsVector(*levels), std::vector<int32_t>(9, 1));
    }
    EXPECT_EQ(AsVector(r.machineLevels), (std::vector<int32_t>{1, 1, 1, 1, 0, 0, 0, 0, 0}));
    for (const auto* worn : {&r.pistolFavouriteSkins, &r.shotgunFavouriteSkins, &r.uziFavouriteSkins,
                             &r.autoFavouriteSkins, &r.rifleFavouriteSkins, &r.machineFavouriteSkins}) {
        EXPECT_EQ(AsVector(*worn), std::vector<int32_t>(9, 0));
    }
    // These are decimal skin codes, not counts or flags: 1 means that skin 0 alone is owned. The
    // favourite skins above are plain values and start at 0.
    for (const auto* owned : {&r.havingPistolSkins, &r.havingShotgunSkins, &r.havingUziSkins,
                              &r.havingAutoSkins, &r.havingRifleSkins}) {
        EXPECT_EQ(AsVector(*owned), std::vector<int32_t>(9, 1));
    }
    EXPECT_EQ(AsVector(r.havingMachineSkins), std::vector<int32_t>(4, 1));
    EXPECT_EQ(AsVector(r.favouriteWeapons), std::vector<int32_t>(6, 0));
}

// Changes single entries across the different kinds of array, including machinePrices[8], which
// lies past the four machine models and must still be kept. 1e-3f has no exact binary form, so the
// text has to preserve the float precisely.
TEST(WeaponDataClassTest, RoundTripsEveryMember) {
    WeaponDataClass r;
    r.havingRifles[8] = true;
    r.havingMachines[3] = true;
    r.autoPrices[2] = 0.5f;
    r.machinePrices[8] = 1e-3f;
    r.rifleUnlockLevels[0] = 30;
    r.machineUnlockLevels[1] = 2;
    r.uziLevels[4] = 57;
    r.machineLevels[3] = 1000;
    r.shotgunFavouriteSkins[5] = 3;
    r.havingAutoSkins[7] = 101101;
    r.havingMachineSkins[0] = 111111;
    r.favouriteWeapons = {8, 7, 4, 3, 2, 3};
    WeaponDataClass loaded = ThroughText(r);
    EXPECT_EQ(loaded, r);
    // Guards the check above: an equality that ignored these members would pass there but fail
    // here.
    EXPECT_NE(loaded, WeaponDataClass());
}

// Lengths must match exactly, and neither padding nor cutting takes place. Nine entries are too
// many for havingMachines, while four are too few for machinePrices. One bad element, such as the
// string "1" or the out-of-range 1e12, refuses the whole record.
TEST(WeaponDataClassTest, ADamagedMemberRejectsTheRecord) {
    struct Case {
        const char* member;
        nlohmann::json value;
    } cases[] = {
        {"havingMachines", nlohmann::json(std::vector<bool>(9, false))},
        {"machinePrices", {15000, 20000, 25000, 30000}},
        {"machineUnlockLevels", {5, 10, 15, 20, 25}},
        {"uziLevels", {1, 1, 1, 1, "1", 1, 1, 1, 1}},
        {"havingPistolSkins", {1, 1, 1, 1, 1, 1, 1, 1, 1e12}},
        {"favouriteWeapons", {0, 0, 0, 0, 0}},
        {"pistolPrices", "800"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(WeaponDataClass::FromJson(DefaultsWith<WeaponDataClass>(c.member, c.value)),
                     std::invalid_argument)
            << c.member << " = " << c.value.dump();
    }
}

// Skin n is read from the n-th decimal digit, counted from 0 at the right, and is owned when that
// digit is 1. Code 100010 has ones at places 1 and 5, so skins 1 and 5 are owned. Skin 0 is owned
// whatever the code says, even for 0. In 20 the digit at place 1 is 2, which doesn't count as
// owned.
TEST(WeaponDataClassTest, ReadsOwnedSkinsFromTheDecimalCode) {
    struct Case {
        int32_t code;
        std::vector<bool> owned;  // skins 0 to 5
    } cases[] = {
        {1, {true, false, false, false, false, false}}, {101, {true, false, true, false, false, false}},
        {111111, {true, true, true, true, true, true}}, {100010, {true, true, false, false, false, true}},
        {0, {true, false, false, false, false, false}}, {20, {true, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        std::vector<bool> owned;
        // The expected lists hold six flags, so a change of kSkinsPerModel fails the comparison by
        // length.
        for (int skin = 0; skin < WeaponDataClass::kSkinsPerModel; ++skin) {
            owned.push_back(WeaponDataClass::HasSkin(c.code, skin));
        }
        EXPECT_EQ(owned, c.owned) << c.code;
    }
    // Numbers outside 0 to 5 are never owned, even where the code has a digit for them: 1111111
    // has a 1 at place 6.
    EXPECT_FALSE(WeaponDataClass::HasSkin(1111111, 6));
    EXPECT_FALSE(WeaponDataClass::HasSkin(111111, -1));
}

}  // namespace
}  // namespace game
