#pragma once
// How many of a room's enemies take part and how tough they are. Pure formulas, so that the room
// controller stays a thin caller and the numbers can be checked case by case.

#include <cstdint>
#include <span>

namespace game {

struct EnemyCountChoice {
    int32_t share = 0;  // the level's share of the enemies before any rule below it (logged)
    int32_t count = 0;  // how many take part
};

// The share is 0.5 of the enemies at the first level of each cycle of `maxLevelCount` levels and grows by
// 0.1 per level within a cycle and per completed cycle. Until the tutorial levels are passed (outside a
// test set-up) every enemy takes part; at least one takes part, the last room (5) uses every enemy, and
// a room without enemies stays at 0 so that it is cleared at once. A cycle shorter than one level
// counts as one level.
EnemyCountChoice ChooseEnemyCount(int32_t enemies, int32_t level, int32_t room, int32_t maxLevelCount,
                                  bool tutorialLevelsPassed, bool testLevelHolder);

struct EnemyToughness {
    int32_t health = 0;
    float armor = 0;
    bool operator==(const EnemyToughness&) const = default;
};

// What the enemies' health is weighed against: the player's health and weapon, the enemies' weapons,
// the progress numbers and the room's factors.
struct EnemyScaling {
    float playerHealth = 0;                   // H
    float playerWeaponRate = 0;               // the player's weapon: Damage / FireRate
    std::span<const float> enemyWeaponRates;  // each taking-part enemy's weapon: Damage / FireRate
    int32_t level = 0;
    int32_t room = 1;
    int32_t playerLevel = 1;
    int32_t noLoseRow = 0;
    int32_t maxLevelCount = 5;
    int32_t enemyCount = 1;
    float levelKoef = 0.1f;
    float roomKoef = 0.1f;
    float playerLevelKoef = 0.1f;
    float weaponKoef = 10;
};

// Every taking-part enemy gets the same health and armour: the damage the player's weapon deals while
// the enemies' fire takes the player's health, grown by level, room, player level and win streak, and
// shared among the enemies (rounded up). Enemies that report no weapon at all count one each, so an
// unarmed room still gets a finite toughness; other infinite or undefined inputs saturate.
EnemyToughness ScaleEnemyHealth(const EnemyScaling& scaling);

// The second half of the scaling: the shared base health `a` made into health and armour. Past
// 5L + R + 3 health, armour 5L + R is added and the health lowered; the last room (5) has armour 4L and
// four times the health, halved until it is 120 or less.
EnemyToughness ToughnessFromBaseHealth(int64_t baseHealth, int32_t level, int32_t room);

}  // namespace game
