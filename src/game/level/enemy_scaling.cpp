/*
 * Turns progress numbers into how many enemies fight in a room and how much health and armour they
 * get. ChooseEnemyCount stands alone, while ScaleEnemyHealth works out a base health in single
 * precision and hands it to ToughnessFromBaseHealth, which finishes in 64-bit integers. Nothing is
 * stored between calls, so equal inputs give equal results.
 */
#include "game/level/enemy_scaling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/state/truncate_to_int32.h"

namespace game {

namespace {

constexpr int32_t LAST_ROOM = 5;
constexpr int64_t LAST_ROOM_HEALTH_CAP = 120;

int32_t SaturateToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

EnemyCountChoice ChooseEnemyCount(int32_t enemies, int32_t level, int32_t room, int32_t maxLevelCount,
                                  bool tutorialLevelsPassed, bool testLevelHolder) {
    const int32_t cycle = std::max(maxLevelCount, 1);
    // With 5 levels per cycle, level 8 gives 1 + 3 - 1 = 3, a share of 0.8: 4 enemies make 3.2,
    // cut to 3.
    const int64_t levelsIn = static_cast<int64_t>(level / cycle) + level % cycle - 1;
    const float share = (static_cast<float>(levelsIn) * 0.5f / 5.0f + 0.5f) * static_cast<float>(enemies);
    EnemyCountChoice choice;
    choice.share = TruncateToInt32(share);
    int32_t count = choice.share;
    if (!tutorialLevelsPassed && !testLevelHolder) count = enemies;
    count = std::min(count, enemies);
    if (enemies > 0) count = std::max(count, 1);
    if (room == LAST_ROOM) count = enemies;
    choice.count = std::max(count, 0);
    return choice;
}

EnemyToughness ScaleEnemyHealth(const EnemyScaling& s) {
    float enemyFire = 0;
    for (float rate : s.enemyWeaponRates) enemyFire += rate;
    // The negated test also catches a NaN sum, so the division below gets a divisor of at least 1
    // in both cases.
    if (!(enemyFire > 0)) enemyFire = static_cast<float>(std::max(s.enemyCount, 1));
    const int32_t cycle = std::max(s.maxLevelCount, 1);
    // Multiplied from left to right in single precision, as the tuning was done.
    float t = s.playerWeaponRate * (s.playerHealth / enemyFire);
    // Only whole cycles count: with 5 levels per cycle, level 4 leaves the factor at 1 and level
    // 10 counts as 2.
    t *= s.levelKoef * static_cast<float>(s.level / cycle) + 1;
    t *= s.roomKoef * static_cast<float>(s.room) + 1;
    t *= s.playerLevelKoef * static_cast<float>(s.playerLevel) + 1;
    t *= static_cast<float>(s.noLoseRow) * 0.05f + 1;
    const float share = s.weaponKoef * t / static_cast<float>(std::max(s.enemyCount, 1));
    return ToughnessFromBaseHealth(TruncateToInt32(std::ceil(share)), s.level, s.room);
}

EnemyToughness ToughnessFromBaseHealth(int64_t baseHealth, int32_t level, int32_t room) {
    const int64_t L = level;
    const int64_t R = room;
    int64_t health = baseHealth + 1;
    int64_t armor = 0;
    // At level 2, room 3 the limit is 16: a base of 15 keeps armour 0, a base of 16 gets armour
    // 13.
    if (health > 5 * L + R + 3) {
        armor = 5 * L + R;
        health = health - 5 * L + R;
    }
    // Replaces any armour set above. At level 10 a base of 49 becomes 50, then 200, then 100 after
    // one halving.
    if (room == LAST_ROOM) {
        armor = 4 * L;
        health = 4 * health;
        while (health > LAST_ROOM_HEALTH_CAP) health /= 2;
    }
    return {SaturateToInt32(health), static_cast<float>(armor)};
}

}  // namespace game
