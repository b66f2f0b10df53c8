#pragma once
// The arithmetic of the screens that end a level: experience counted into the player level table, the
// money reward of the levels gained, and additions that stop at the int32 limits.

#include <cstdint>

#include "game/state/player_data_class.h"

namespace game {

// a + b, held inside the int32 range instead of wrapping round.
int32_t SaturatingAdd(int32_t a, int32_t b);

struct ExperienceCount {
    int32_t level = 1;        // the player level after the count
    int32_t experience = 0;   // the experience left inside that level
    int32_t requirement = 1;  // the experience needed to leave that level; the bar's whole
    bool levelUp = false;
    bool operator==(const ExperienceCount&) const = default;
};

// Adds `reward` to `experience` gathered inside `level` and climbs the table while the total covers a
// level's requirement. Climbing stops at the table's last level, and a requirement below 1 (a damaged
// record) counts as 1, so the count always ends and no bar fraction divides by zero.
ExperienceCount CountExperience(const PlayerDataClass::LevelTable& table, int32_t level, int32_t experience,
                                int32_t reward);

// The money of the levels gained from `lastLevel` to `newLevel`: table entries lastLevel - 1 to
// newLevel - 2, summed without overflow; entries outside the table pay nothing.
int32_t LevelMoneyReward(const PlayerDataClass::LevelTable& table, int32_t lastLevel, int32_t newLevel);

}  // namespace game
