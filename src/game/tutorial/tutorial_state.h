#pragma once
// The steps of the guided first lesson, in the order the player meets them.

#include "platform/core/reflection.h"

namespace game {

enum class TutorialState {
    Move = 0,
    Melee = 1,
    GetWeapon = 2,
    Shoot = 3,
    Reload = 4,
    Health = 5,
    ShootThree = 6,
    Finish = 7
};
VT_ENUM(TutorialState, Move, Melee, GetWeapon, Shoot, Reload, Health, ShootThree, Finish)

}  // namespace game
