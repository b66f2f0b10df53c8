/*
 * Climbs the level table with a reward and sums the money for the levels gained; both read entry
 * level - 1 for a level, so their indexing has to stay in step.
 */
#include "game/ui/level/level_up.h"

#include <algorithm>
#include <limits>

namespace game {

int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

namespace {

constexpr int32_t kTableLevels = static_cast<int32_t>(PlayerDataClass::kLevelTableLength);

// The experience needed to leave `level`, read inside the table.
int32_t Requirement(const PlayerDataClass::LevelTable& table, int32_t level) {
    const int32_t index = std::clamp(level, 1, kTableLevels) - 1;
    return std::max(table[static_cast<size_t>(index)], 1);
}

}  // namespace

ExperienceCount CountExperience(const PlayerDataClass::LevelTable& table, int32_t level, int32_t experience,
                                int32_t reward) {
    ExperienceCount count;
    count.level = std::max(level, 1);  // a damaged level below the first counts as the first
    count.experience = SaturatingAdd(experience, reward);
    count.requirement = Requirement(table, level);
    // With requirements 100, 200 and 300, level 1, experience 80 and reward 250, the total 330
    // loses 100 and then 200, ending at level 3 with 30 of 300.
    while (count.experience >= count.requirement && count.level < kTableLevels) {
        count.levelUp = true;
        ++count.level;
        count.experience -= count.requirement;
        count.requirement = Requirement(table, count.level);
    }
    return count;
}

int32_t LevelMoneyReward(const PlayerDataClass::LevelTable& table, int32_t lastLevel, int32_t newLevel) {
    int32_t sum = 0;
    const int32_t first = std::max(lastLevel - 1, 0);
    // From level 1 to 3, entries 0 and 1 are paid; with no level gained, last falls below first
    // and the sum stays 0.
    const int32_t last = std::min(newLevel - 2, kTableLevels - 1);
    for (int32_t k = first; k <= last; ++k) sum = SaturatingAdd(sum, table[static_cast<size_t>(k)]);
    return sum;
}

}  // namespace game
