#pragma once
// The live view of the camera rig. Each value's name is also the name of the camera-switch state that
// shows it, so content and code meet on the enumerator names.

#include "platform/core/reflection.h"

namespace game {

enum class CameraStates {
    InGame = 0,
    BaseHub = 1,
    WeaponStand = 2,
    ModifyWeapon = 3,
    Character = 4,
    CharacterSkin = 5,
    BossCamera = 6,
    GameOver = 7,
};
VT_ENUM(CameraStates, InGame, BaseHub, WeaponStand, ModifyWeapon, Character, CharacterSkin, BossCamera,
        GameOver)

}  // namespace game
