#pragma once
// The ability modifiers in force: one record that the player, weapon and enemy code read wherever a
// modifier applies. Picks change it; a level starts from the defaults. Factors (`...Koef`) multiply,
// chances are probabilities in [0, 1], recoveries are amounts per second or per kill.

#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace game {

struct AbilityClass {
    // Abilities per group; each group's array marks which were taken (-1 not taken, 1 taken).
    static constexpr std::size_t ABILITIES_PER_GROUP = 12;
    using TakenArray = std::array<int32_t, ABILITIES_PER_GROUP>;

    float IncreaseSpeedKoef;
    float EvadeChance;
    float EnemyDamageKoef;
    float HealthKoef;
    bool IsAdditionalShield;
    float AutoHealthRecovery;
    float AutoArmorRecovery;
    float SpeedWhenLowHealthKoef;
    float AidRecoveryKoef;
    float ArmorRecoveryKoef;
    float ReloadTimerKoef;
    float MagazineSizeKoef;
    float AccuracyKoef;
    float DamageKoef;
    float ShotSpeedKoef;
    float AddHealthByKill;
    float AddArmorByKill;
    float DamageByRifle;
    float DamageByPistol;
    float DamageByUZI;
    float DamageByAuto;
    float DamageByShotgun;
    float DoubleDamageWithLowHealth;
    float DoubleEvadeChanceWithLowHealth;
    float EnemySlowerKoef;
    float CriticalShotChance;
    float CriticalShotDamageKoef;
    float SleepEnemyKoef;
    float ChanceToKillByShot;
    float MoneyFromEnemyKoef;
    float ExpFromEnemyKoef;
    float EnemyAccuracyKoef;
    float ChanceToFlyThrowEnemy;
    float EnemyReloadTimerKoef;
    float EnemyBleedChance;
    TakenArray heroAbilityArray;
    TakenArray fightAbilityArray;
    TakenArray enemyAbilityArray;

    AbilityClass() { DefaultData(); }
    // Every modifier back to its neutral value and no ability taken.
    void DefaultData();

    bool operator==(const AbilityClass&) const = default;

    nlohmann::ordered_json ToJson() const;
    // Starts from the defaults; see MemberReader for what a missing or damaged member does.
    static AbilityClass FromJson(const nlohmann::json& json);
};

}  // namespace game
