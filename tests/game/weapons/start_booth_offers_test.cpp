// What the start booth's three stands offer, by room and by the category held.

#include <gtest/gtest.h>

#include "game/weapons/start_booth.h"
#include "support/test_world.h"

namespace game {
namespace {

using Offer = StartBooth::StandOffer;
using Kind = Offer::Kind;
using T = WeaponType;

// Checks the table of offers that StandOffers computes from the room number, the held category and
// the saved weapon data, then the category labels, then the errors for a badly authored booth. The
// first two need no world, because they call static functions; the last loads a scene from a
// temporary folder. The favourite model numbers all differ, so an offer that took its model from
// the wrong category fails the comparison.
constexpr int32_t FAV_SHOTGUN = 3, FAV_UZI = 4, FAV_AUTO = 5, FAV_RIFLE = 6, FAV_MACHINE = 1;

// A stand with the player's favourite model of a category, free of any video.
Offer Fav(T type, int32_t model) {
    return {Kind::Weapon, type, model, false, true};
}
// The reward stand: model 8 of the category, the last of nine when counting from 0, whatever the
// favourite is.
Offer Bonus(T type) {
    return {Kind::Weapon, type, 8, true, true};
}
const Offer HIDDEN{Kind::Hidden};
// A default-built offer. The table expects it where the room and held category select nothing for
// a stand, which is a different result from HIDDEN.
const Offer SAME{};
// Written out in full because Bonus would give model 8 and a true last flag; the machine gun on
// video is model 3 with that flag false.
const Offer BONUS_MACHINE{Kind::Weapon, T::Machine, 3, true, false};
const Offer FAV_MACHINE_STAND{Kind::Weapon, T::Machine, FAV_MACHINE, false, false};

// One row: the inputs and the offer expected on each stand, by index. An empty held means the
// player carries no weapon.
struct OfferCase {
    const char* name;
    int32_t room;
    std::optional<T> held;
    bool ownsFirstMachine;
    std::array<Offer, 3> expected;
};

class StartBoothOffers : public ::testing::TestWithParam<OfferCase> {};

TEST_P(StartBoothOffers, FollowTheRoomAndTheHeldCategory) {
    const OfferCase& c = GetParam();
    WeaponDataClass data;
    // Indexed by weapon type, starting with the pistol. The pistol's 2 appears in no expected
    // offer, since pistols are only offered as the bonus.
    data.favouriteWeapons = {2, FAV_SHOTGUN, FAV_UZI, FAV_AUTO, FAV_RIFLE, FAV_MACHINE};
    data.havingMachines[0] = c.ownsFirstMachine;
    const auto offers = StartBooth::StandOffers(c.room, c.held, data);
    // EXPECT rather than ASSERT, so a wrong row reports all of its stands in one run.
    for (size_t i = 0; i < offers.size(); ++i) EXPECT_EQ(offers[i], c.expected[i]) << "stand " << i;
}

// Room 2 ignores the held weapon. Rooms 3 and 4 avoid offering a favourite of the held category:
// with an UZI in hand room 3 swaps the UZI stand for the shotgun, and with an assault rifle room 4
// puts the UZI first. Their third stand is the bonus of the held category. In room 5 the first
// stand depends on holding a rifle, the second on owning the first machine gun, and the third is
// the same in each row.
INSTANTIATE_TEST_SUITE_P(
    Rooms, StartBoothOffers,
    ::testing::Values(OfferCase{"Room1", 1, T::Auto, true, {HIDDEN, HIDDEN, HIDDEN}},
                      OfferCase{"Room2",
                                2,
                                T::Rifle,
                                false,
                                {Fav(T::Shotgun, FAV_SHOTGUN), Fav(T::Semi, FAV_UZI), Bonus(T::Pistol)}},
                      OfferCase{"Room2Unarmed",
                                2,
                                std::nullopt,
                                false,
                                {Fav(T::Shotgun, FAV_SHOTGUN), Fav(T::Semi, FAV_UZI), Bonus(T::Pistol)}},
                      OfferCase{"Room3Pistol",
                                3,
                                T::Pistol,
                                false,
                                {Fav(T::Auto, FAV_AUTO), Fav(T::Semi, FAV_UZI), Bonus(T::Pistol)}},
                      OfferCase{"Room3Shotgun",
                                3,
                                T::Shotgun,
                                false,
                                {Fav(T::Auto, FAV_AUTO), Fav(T::Semi, FAV_UZI), Bonus(T::Shotgun)}},
                      OfferCase{"Room3Uzi",
                                3,
                                T::Semi,
                                false,
                                {Fav(T::Auto, FAV_AUTO), Fav(T::Shotgun, FAV_SHOTGUN), Bonus(T::Semi)}},
                      OfferCase{"Room3Auto", 3, T::Auto, false, {SAME, SAME, SAME}},
                      OfferCase{"Room3Unarmed", 3, std::nullopt, false, {SAME, SAME, SAME}},
                      OfferCase{"Room4Pistol",
                                4,
                                T::Pistol,
                                false,
                                {Fav(T::Auto, FAV_AUTO), Fav(T::Rifle, FAV_RIFLE), Bonus(T::Pistol)}},
                      OfferCase{"Room4Uzi",
                                4,
                                T::Semi,
                                false,
                                {Fav(T::Auto, FAV_AUTO), Fav(T::Rifle, FAV_RIFLE), Bonus(T::Semi)}},
                      OfferCase{"Room4Auto",
                                4,
                                T::Auto,
                                false,
                                {Fav(T::Semi, FAV_UZI), Fav(T::Rifle, FAV_RIFLE), Bonus(T::Auto)}},
                      OfferCase{"Room4Rifle", 4, T::Rifle, false, {SAME, SAME, SAME}},
                      OfferCase{"Room5Rifle", 5, T::Rifle, false, {Bonus(T::Rifle), HIDDEN, BONUS_MACHINE}},
                      OfferCase{"Room5RifleOwningAMachine",
                                5,
                                T::Rifle,
                                true,
                                {Bonus(T::Rifle), FAV_MACHINE_STAND, BONUS_MACHINE}},
                      OfferCase{
                          "Room5Machine", 5, T::Machine, true, {SAME, FAV_MACHINE_STAND, BONUS_MACHINE}},
                      OfferCase{"Room6", 6, T::Pistol, true, {SAME, SAME, SAME}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartBoothLabels, NameTheCategories) {
    // STREQ compares the characters; EXPECT_EQ would compare the pointers. The flag changes the
    // label of Semi, as these two lines show.
    EXPECT_STREQ(StartBooth::CategoryLabel(T::Semi, false), "Sub Machine Gun");
    EXPECT_STREQ(StartBooth::CategoryLabel(T::Semi, true), "Semi Auto");
    EXPECT_STREQ(StartBooth::CategoryLabel(T::Auto, true), "Assault Rifle");
    EXPECT_STREQ(StartBooth::CategoryLabel(T::Machine, false), "Machine Gun");
}

// A booth authored with a stand or a rack too few, or a short name list, is a load error that says so.
TEST(StartBoothContent, NeedsThreeStandsThreeRacksAndANameForEveryModel) {
    // Declared before the world, so it is destroyed after it, and the scene file is written before
    // LoadScene asks for it. The booth has two stands, one rack and eight rifle names.
    test::TempDir content;
    content.Write("scenes/Booth.json", R"({ "objects": [
      { "name": "Stand0" }, { "name": "Stand1" }, { "name": "Rack0" },
      { "name": "Booth", "components": [ { "type": "StartBooth",
        "_weaponStands": ["Stand0", "Stand1"], "_visualStand": ["Rack0"],
        "_pistolNames": ["A", "B", "C", "D", "E", "F", "G", "H", "I"],
        "_shotgunNames": ["A", "B", "C", "D", "E", "F", "G", "H", "I"],
        "_semiNames": ["A", "B", "C", "D", "E", "F", "G", "H", "I"],
        "_autoNames": ["A", "B", "C", "D", "E", "F", "G", "H", "I"],
        "_rifleNames": ["A", "B", "C", "D", "E", "F", "G", "H"],
        "_machineNames": ["A", "B", "C", "D"] } ] }
    ] })");
    test::TestWorld w(content.Path());
    w->LoadScene("Booth");
    const std::vector<std::string>& errors = w->SceneErrors();
    // Both shortages of stands and racks share one error, and the rifle names give the second. The
    // count also shows that four names are enough for the machine guns, while the rifles need
    // nine. It must hold before errors[0] and errors[1] are read.
    ASSERT_EQ(errors.size(), 2u);
    // The message has to lead an author to the scene file and the object. Searching for parts of
    // it leaves the rest of the wording free.
    EXPECT_NE(errors[0].find("Booth.json: Booth"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("needs 3 _weaponStands and 3 _visualStand"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("name list of Rifle needs 9 entries"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace game
