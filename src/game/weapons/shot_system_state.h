#pragma once
// What a shooting system (the player's or an enemy's) is doing with its weapon.

namespace game {

// `Empty`: not shooting (paused, dead or unarmed). Enemies never enter `Changing`.
enum class ShotSystemState { Empty = 0, Shooting = 1, Reloading = 2, Changing = 3 };

}  // namespace game
