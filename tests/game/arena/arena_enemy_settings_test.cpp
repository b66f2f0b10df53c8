/*
 * Checks which weapon and health an arena enemy ends up with in each kind of room. A parameterised
 * test builds a room and an enemy, fills in the enemy's settings, runs two frames and compares the
 * held weapon with a template from the room's own lists. A separate test covers a regular room,
 * where the same kind of settings must change nothing. The settings have to be filled before the
 * frames run, because that is when they take effect.
 */
#include "game/arena/arena_enemy_settings.h"

#include <gtest/gtest.h>

#include "arena_test_room.h"
#include "game/enemies/enemy_animation_system.h"

using namespace game;

namespace {

struct ArmingCase {
    const char* name;
    GameState state;
    bool autoTraining;
    WeaponType type;
    PistolList pistol;
    ShotgunList shotgun;
    RifleList rifle;
    // The template the enemy holds a copy of: category and index in the arena's list.
    WeaponType expectedType;
    // Counts from zero, one below the number in the enumerator's name: n4_SVD is 3.
    int expectedIndex;
    // Whether the settings' health and armour were applied.
    bool healthSet;
};

class ArenaArming : public ::testing::TestWithParam<ArmingCase> {};

TEST_P(ArenaArming, EnemyIsArmedAndGivenHealthByItsScene) {
    const ArmingCase& c = GetParam();
    arena_test::Room r(c.state, c.autoTraining);
    arena_test::Enemy e = r.AddEnemy();
    // What the play-testing controller (or nobody) gave the enemy before.
    e.health->SetArenaHealth(7, 1);
    // Health and armour differ from the 7 and 1 given before, so the final checks show which of
    // the two writers won.
    e.settings->Health = 40;
    e.settings->Armor = 6;
    e.settings->Type = c.type;
    e.settings->Pistol = c.pistol;
    e.settings->Shotgun = c.shotgun;
    e.settings->Rifle = c.rifle;
    r.w.Frames(2);

    // Anything but Rifle falls to the shotgun list, so a case that expects another category needs
    // its own branch here first.
    const auto& list = c.expectedType == WeaponType::Rifle ? r.weapons->Rifles : r.weapons->Shotguns;
    const Weapon& expected = *list[static_cast<size_t>(c.expectedIndex)];
    // Ends the test before a missing weapon is dereferenced below.
    ASSERT_TRUE(e.shot->MyWeapon);
    EXPECT_EQ(e.shot->MyWeapon->Type, expected.Type);
    EXPECT_EQ(e.shot->MyWeapon->WeaponNumber, expected.WeaponNumber);
    EXPECT_FLOAT_EQ(e.health->_health, c.healthSet ? 40 : 7);
    EXPECT_FLOAT_EQ(e.health->_armorHealth, c.healthSet ? 6 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Arena, ArenaArming,
    ::testing::Values(ArmingCase{"ArenaRifleSVD", GameState::Arena, false, WeaponType::Rifle,
                                 PistolList::n1_PM, ShotgunList::n1_Remington870, RifleList::n4_SVD,
                                 WeaponType::Rifle, 3, true},
                      ArmingCase{"ArenaShotgunOwnModel", GameState::Arena, false, WeaponType::Shotgun,
                                 PistolList::n2_ColtPython, ShotgunList::n1_Remington870, RifleList::none,
                                 WeaponType::Shotgun, 0, true},
                      // The guided tutorial reads the pistol model whatever the category.
                      ArmingCase{"TutorialShotgunTakesPistolModel", GameState::Tutorial, false,
                                 WeaponType::Shotgun, PistolList::n2_ColtPython, ShotgunList::n3_Origin12,
                                 RifleList::none, WeaponType::Shotgun, 1, false},
                      // Play-testing keeps the health it set itself.
                      ArmingCase{"PlayTestingKeepsItsHealth", GameState::Arena, true, WeaponType::Rifle,
                                 PistolList::none, ShotgunList::none, RifleList::n2_MosinNagant,
                                 WeaponType::Rifle, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArenaEnemySettings, RegularRoomLeavesTheEnemyToTheScaling) {
    arena_test::Room r(GameState::Default);
    arena_test::Enemy e = r.AddEnemy();
    e.settings->Type = WeaponType::Rifle;
    e.settings->Rifle = RifleList::n4_SVD;
    e.settings->Health = 40;
    r.w.Frames(2);
    EXPECT_FALSE(e.settings->Enabled());
    EXPECT_FALSE(e.shot->MyWeapon);
    // Nothing in this test calls SetArenaHealth, so the health stays 0 and the 40 in the settings
    // must not show up.
    EXPECT_FLOAT_EQ(e.health->_health, 0);
}

}  // namespace
