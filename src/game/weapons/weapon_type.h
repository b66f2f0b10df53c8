#pragma once
// Weapon category; every per-category array follows this order.

namespace game {

enum class WeaponType { Pistol = 0, Shotgun = 1, Semi = 2, Auto = 3, Rifle = 4, Machine = 5 };

inline constexpr int kWeaponTypeCount = 6;

}  // namespace game
