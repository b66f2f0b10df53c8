#pragma once
// The poses an enemy's animation driver switches between.

namespace game {

enum class EnemyAnimationStates { Idle = 0, Equip = 1, IdleGun = 2, Shooting = 3, Reloading = 4, Walk = 5 };

}  // namespace game
