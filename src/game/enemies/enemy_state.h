#pragma once
// What an enemy is doing: its movement state machine's states. Content authors the starting one
// (`Rotate`, `Patrol` or `BossPatrol`); the others are reached during play.

#include "platform/core/reflection.h"

namespace game {

enum class EnemyState {
    Pause = 0,
    Rotate = 1,
    Patrol = 2,
    FollowUntilSeeing = 3,
    Attack = 4,
    BossPatrol = 5,
    BossHide = 6,
    Death = 7,
};
VT_ENUM(EnemyState, Pause, Rotate, Patrol, FollowUntilSeeing, Attack, BossPatrol, BossHide, Death)

}  // namespace game
