/*
 * Turns ability factors, counts and one random number into damage, pickup counts and icon layout.
 * The functions keep no state and draw nothing themselves, so equal arguments give equal results.
 * Float results become integers through `TruncateToInt32`, while boss drops are computed in 64
 * bits and clamped.
 */
#include "game/enemies/enemy_hit_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/state/truncate_to_int32.h"

namespace game {

namespace {

int32_t SaturateToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

float BaseShotDamage(const AbilityClass& a, WeaponType type, float weaponDamage, bool lowHealth) {
    float damage = weaponDamage * a.DamageKoef;
    switch (type) {
        case WeaponType::Pistol:
            damage *= a.DamageByPistol;
            break;
        case WeaponType::Shotgun:
            damage *= a.DamageByShotgun;
            break;
        case WeaponType::Semi:
            damage *= a.DamageByUZI;
            break;
        case WeaponType::Auto:
            damage *= a.DamageByAuto;
            break;
        case WeaponType::Rifle:
            damage *= a.DamageByRifle;
            break;
        // Machine has no factor of its own; the general one still applies.
        case WeaponType::Machine:
            break;
    }
    if (lowHealth) damage *= a.DoubleDamageWithLowHealth;
    return damage;
}

ShotRoll RollShot(const AbilityClass& a, float baseDamage, float r) {
    ShotRoll roll{baseDamage};
    // The critical bonus is added before the kill multiplies: base 10, bonus 5 and both set off
    // give 150, not 105.
    if (r < a.CriticalShotChance) roll.Damage += a.CriticalShotDamageKoef;
    roll.KillByShot = a.ChanceToKillByShot > 0 && r < a.ChanceToKillByShot;
    if (roll.KillByShot) roll.Damage *= KILL_BY_SHOT_KOEF;
    roll.Bleed = r < a.EnemyBleedChance;
    return roll;
}

int32_t DropCount(float koef, int32_t count) {
    const float limit = koef * static_cast<float>(count);
    // Written as a negation so that a NaN also drops nothing.
    if (!(limit > 0)) return 0;
    return TruncateToInt32(std::ceil(limit));
}

int32_t BossDropCount(int32_t count, int32_t level) {
    const int64_t koef = static_cast<int64_t>(BOSS_DROP_KOEF) * level;
    // Clamping the factor first keeps the second product within 64 bits. Level 3 with a count of 4
    // gives 15 × 4 = 60.
    return SaturateToInt32(SaturateToInt32(koef) * static_cast<int64_t>(count));
}

IconGrid DenserIconGrid(IconGrid authored, int32_t totalArmor) {
    if (totalArmor <= 18) return authored;
    const float total = static_cast<float>(totalArmor);
    // Past 180 icons the cells would turn inside out; they stop at nothing instead.
    const float shrink = std::max(0.0f, 1 - total / 180);
    // With 90 icons the cells are half the size and an authored constraint of 10 becomes 25.
    return {authored.CellSize * shrink,
            TruncateToInt32((total / 60 + 1) * static_cast<float>(authored.ConstraintCount))};
}

int32_t ArmorIconCount(float armorHealth) {
    // A started point keeps its icon: 2.1 armour shows 3.
    return armorHealth > 0 ? TruncateToInt32(std::ceil(armorHealth)) : 0;
}

}  // namespace game
