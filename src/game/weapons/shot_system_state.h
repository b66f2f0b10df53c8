#pragma once
// What a shooting system (the player's or an enemy's) is doing with its weapon.

#include "platform/core/reflection.h"

namespace game {

// `Empty`: not shooting (paused, dead or unarmed). The player's shooting never enters `Changing`.
enum class ShotSystemState { Empty = 0, Shooting = 1, Reloading = 2, Changing = 3 };
VT_ENUM(ShotSystemState, Empty, Shooting, Reloading, Changing)

}  // namespace game
