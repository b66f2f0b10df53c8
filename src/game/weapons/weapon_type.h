#pragma once
// Weapon category; every per-category array follows this order.

#include "platform/core/reflection.h"

namespace game {

enum class WeaponType { Pistol = 0, Shotgun = 1, Semi = 2, Auto = 3, Rifle = 4, Machine = 5 };
VT_ENUM(WeaponType, Pistol, Shotgun, Semi, Auto, Rifle, Machine)

inline constexpr int kWeaponTypeCount = 6;

}  // namespace game
