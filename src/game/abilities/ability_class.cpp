/*
 * Sets the neutral ability record and converts it to and from JSON. Saving and loading both walk
 * the single list in Members, so the two directions cannot drift apart. Loading writes over a
 * record the constructor has already filled through DefaultData.
 */
#include "game/abilities/ability_class.h"

#include "game/state/record_json.h"

namespace game {
namespace {

// Record is deduced as const when writing and as mutable when reading, which lets one list serve
// both. A new field has to be added here too, or it is left out of the JSON and comes back from a
// load with its default. The strings are the stored keys; changing one cuts off values saved under
// the old key.
template <class Record, class Visitor>
void Members(Record& r, Visitor&& visit) {
    visit("IncreaseSpeedKoef", r.IncreaseSpeedKoef);
    visit("EvadeChance", r.EvadeChance);
    visit("EnemyDamageKoef", r.EnemyDamageKoef);
    visit("HealthKoef", r.HealthKoef);
    visit("IsAdditionalShield", r.IsAdditionalShield);
    visit("AutoHealthRecovery", r.AutoHealthRecovery);
    visit("AutoArmorRecovery", r.AutoArmorRecovery);
    visit("SpeedWhenLowHealthKoef", r.SpeedWhenLowHealthKoef);
    visit("AidRecoveryKoef", r.AidRecoveryKoef);
    visit("ArmorRecoveryKoef", r.ArmorRecoveryKoef);
    visit("ReloadTimerKoef", r.ReloadTimerKoef);
    visit("MagazineSizeKoef", r.MagazineSizeKoef);
    visit("AccuracyKoef", r.AccuracyKoef);
    visit("DamageKoef", r.DamageKoef);
    visit("ShotSpeedKoef", r.ShotSpeedKoef);
    visit("AddHealthByKill", r.AddHealthByKill);
    visit("AddArmorByKill", r.AddArmorByKill);
    visit("DamageByRifle", r.DamageByRifle);
    visit("DamageByPistol", r.DamageByPistol);
    visit("DamageByUZI", r.DamageByUZI);
    visit("DamageByAuto", r.DamageByAuto);
    visit("DamageByShotgun", r.DamageByShotgun);
    visit("DoubleDamageWithLowHealth", r.DoubleDamageWithLowHealth);
    visit("DoubleEvadeChanceWithLowHealth", r.DoubleEvadeChanceWithLowHealth);
    visit("EnemySlowerKoef", r.EnemySlowerKoef);
    visit("CriticalShotChance", r.CriticalShotChance);
    visit("CriticalShotDamageKoef", r.CriticalShotDamageKoef);
    visit("SleepEnemyKoef", r.SleepEnemyKoef);
    visit("ChanceToKillByShot", r.ChanceToKillByShot);
    visit("MoneyFromEnemyKoef", r.MoneyFromEnemyKoef);
    visit("ExpFromEnemyKoef", r.ExpFromEnemyKoef);
    visit("EnemyAccuracyKoef", r.EnemyAccuracyKoef);
    visit("ChanceToFlyThrowEnemy", r.ChanceToFlyThrowEnemy);
    visit("EnemyReloadTimerKoef", r.EnemyReloadTimerKoef);
    visit("EnemyBleedChance", r.EnemyBleedChance);
    visit("heroAbilityArray", r.heroAbilityArray);
    visit("fightAbilityArray", r.fightAbilityArray);
    visit("enemyAbilityArray", r.enemyAbilityArray);
}

}  // namespace

// The fields have no initialisers of their own and the constructor relies on this method, so a
// field not set here would hold an indeterminate value. Factors start at 1, which leaves a product
// unchanged, and per-second or per-kill amounts at 0.
void AbilityClass::DefaultData() {
    IncreaseSpeedKoef = 1;
    EvadeChance = 0;
    EnemyDamageKoef = 1;
    HealthKoef = 1;
    IsAdditionalShield = false;
    AutoHealthRecovery = 0;
    AutoArmorRecovery = 0;
    SpeedWhenLowHealthKoef = 1;
    AidRecoveryKoef = 1;
    ArmorRecoveryKoef = 1;
    ReloadTimerKoef = 1;
    MagazineSizeKoef = 1;
    AccuracyKoef = 1;
    DamageKoef = 1;
    ShotSpeedKoef = 1;
    AddHealthByKill = 0;
    AddArmorByKill = 0;
    DamageByRifle = 1;
    DamageByPistol = 1;
    DamageByUZI = 1;
    DamageByAuto = 1;
    DamageByShotgun = 1;
    DoubleDamageWithLowHealth = 1;
    DoubleEvadeChanceWithLowHealth = 0;
    EnemySlowerKoef = 1;
    // The only chance that does not start at 0: one in a hundred.
    CriticalShotChance = 0.01f;
    CriticalShotDamageKoef = 1;
    SleepEnemyKoef = 1;
    ChanceToKillByShot = 0;
    MoneyFromEnemyKoef = 1;
    ExpFromEnemyKoef = 1;
    EnemyAccuracyKoef = 1;
    ChanceToFlyThrowEnemy = 0;
    EnemyReloadTimerKoef = 1;
    EnemyBleedChance = 0;
    // Zero would be neither of the two marks, so the arrays need an explicit -1 in all 12 entries.
    heroAbilityArray.fill(-1);
    fightAbilityArray.fill(-1);
    enemyAbilityArray.fill(-1);
}

nlohmann::ordered_json AbilityClass::ToJson() const {
    MemberWriter writer;
    // The writer is a named object because it gathers the members during the walk and is emptied
    // afterwards by Take.
    Members(*this, writer);
    return writer.Take();
}

AbilityClass AbilityClass::FromJson(const nlohmann::json& json) {
    AbilityClass record;
    Members(record, MemberReader(json));
    return record;
}

}  // namespace game
