#pragma once
// The soldier's animation states; each is also the name of a boolean parameter of its state machine.

#include "platform/core/reflection.h"

namespace game {

enum class PlayerAnimationStates { Idle = 0, Equip = 1, IdleGun = 2, Shooting = 3, Reloading = 4, Walk = 5 };
VT_ENUM(PlayerAnimationStates, Idle, Equip, IdleGun, Shooting, Reloading, Walk)

}  // namespace game
