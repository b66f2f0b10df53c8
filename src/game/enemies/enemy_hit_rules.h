#pragma once
// The pure rules of a player bullet hitting an enemy and of what the enemy leaves behind: damage
// factors, the one random draw behind critical, kill-by-shot and bleeding, shield icons, pickups.

#include <cstdint>

#include "game/abilities/ability_class.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/math.h"

namespace game {

// A hit's damage after every ability factor, and what the hit's one random draw set off.
struct ShotRoll {
    float Damage = 0;
    bool KillByShot = false;
    bool Bleed = false;
};

// The icon row's grid.
struct IconGrid {
    vt::Vec2 CellSize;
    int32_t ConstraintCount = 0;
};

inline constexpr float KILL_BY_SHOT_KOEF = 10;
inline constexpr int32_t BOSS_DROP_KOEF = 5;

// The damage of one hit before the random draw: the weapon's, times the general, category and
// low-health factors.
float BaseShotDamage(const AbilityClass& a, WeaponType type, float weaponDamage, bool lowHealth);
// The draw `r` decides all three: a critical adds, a kill by shot multiplies, and bleeding starts.
ShotRoll RollShot(const AbilityClass& a, float baseDamage, float r);
// Pickups dropped: every whole i below factor × count.
int32_t DropCount(float koef, int32_t count);
// A boss pays five times the level over.
int32_t BossDropCount(int32_t count, int32_t level);
// More than 18 icons make the grid denser than authored.
IconGrid DenserIconGrid(IconGrid authored, int32_t totalArmor);
// The shield icons still shown for the armour left.
int32_t ArmorIconCount(float armorHealth);

}  // namespace game
